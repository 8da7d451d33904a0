#pragma once
// Tells phones from tablets, for the layout: a tablet is a screen whose long side is less than
// twice its short side and whose diagonal is over 6.5 inches. A screen that reports no dots per
// inch (0 or less) counts as a phone.
//
// On a canvas, the component makes the canvas scaler fit the height on a tablet (its
// width-or-height match becomes 1), so a layout made for a tall phone screen fits a squarer one.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"

enum class DeviceModelType { Mobile = 0, Tablet = 1 };

class CanvasScalerHandler : public Engine::Component {
public:
    // Screens with a larger diagonal than this, in inches, may be tablets.
    static constexpr double kTabletDiagonal = 6.5;

    // The canvas scaler on its own object, taken when it is created.
    Engine::Ref<Engine::UI::CanvasScaler> canvasScaler;

    static DeviceModelType GetDeviceModelType();
    // The screen's diagonal from its pixel size and dots per inch; 0 when the dpi is unknown.
    static double DeviceDiagonalSizeInInches();
    // The device model type as a number.
    int GetCanvasScalerIndex() const { return static_cast<int>(GetDeviceModelType()); }
    int GetDeviceType() const { return 0; }

protected:
    void Awake() override;
    void Start() override;
};
