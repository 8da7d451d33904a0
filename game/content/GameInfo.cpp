// The game library; its subsystems fill the folders beside this one.
