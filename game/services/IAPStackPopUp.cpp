#include "game/services/IAPStackPopUp.h"

// The offer's texts, price and picture come with the stacked offer itself.
void IAPStackPopUp::SetUpPopUp() {}
