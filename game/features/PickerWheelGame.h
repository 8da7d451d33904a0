#pragma once
// The prize wheels: a set of pieces laid out around a circle, one of them picked by weight, the
// circle turned with an eased spin so that the chosen piece comes to rest under the pointer, a
// tick while pieces pass the pointer, and the piece handed to the owner.
//
// PickerWheelGame is the wheel of the win popup (its coin reward); PickerWheel (PickerWheel.h) the
// wheel of the spin screen, which adds a cap on how often the last piece may win, a tick that
// obeys the sound switch and a chance panel. What both share is PickerWheelBase.
//
// The owner may replace wheelPieces until the wheel's set-up runs, when the component starts (its
// first frame), and sets the two callbacks before every spin: a spin's end clears them. A wheel
// with no pieces does not turn: a spin ends at once, handing over no piece.
#include <functional>
#include <vector>

#include "game/features/WheelPiece.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Tween.h"

namespace Ostrevan::PickerWheelUI {

class PickerWheelBase : public Engine::Component {
public:
    using SpinStartCallback = std::function<void()>;
    // The chosen piece, or null when the wheel has no pieces.
    using SpinEndCallback = std::function<void(const WheelPiece* piece)>;

    // ---- set by the owning screen's template ----
    // A separator line, drawn from the centre; copies go under linesParent.
    Engine::Template lineTemplate;
    Engine::Ref<Engine::Object> linesParent;
    // Scaled by the configuration check.
    Engine::Ref<Engine::Object> PickerWheelTransform;
    // The part that turns.
    Engine::Ref<Engine::Object> wheelCircle;
    // A piece: a root whose first child (the body) holds, in order, the icon image, the label
    // text and the amount text. Copies go under wheelPiecesParent, whose position is the centre.
    Engine::Template wheelPieceTemplate;
    Engine::Ref<Engine::Object> wheelPiecesParent;
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::AudioClipPtr tickAudioClip;
    float volume = 0.5f;
    float pitch = 1;
    int spinDuration = 8;  // seconds; the wheel makes two turns a second
    float wheelSize = 1;
    int spinRotate = 0;  // the resting angle, where the chosen piece ends (under the pointer)
    std::vector<WheelPiece> wheelPieces;
    SpinStartCallback onSpinStartEvent;
    SpinEndCallback onSpinEndEvent;
    bool _isSpinning = false;
    Engine::Vec2 pieceMinSize{81, 146};
    Engine::Vec2 pieceMaxSize{144, 213};
    int piecesMin = 2;
    int piecesMax = 12;

    // ---- set up when the component starts ----
    float pieceAngle = 0;
    float halfPieceAngle = 0;
    float halfPieceAngleWithPaddings = 0;
    double accumulatedWeight = 0;
    std::vector<int> nonZeroChancesIndices;

    // ---- the spin that runs ----
    float prevAngle = 0;
    float currentAngle = 0;
    bool isIndicatorOnTheLine = false;
    WheelPiece piece;

    bool IsSpinning() const { return _isSpinning; }
    // Starts one spin; ignored while one runs.
    void Spin();
    // Replace the callbacks of the next spin.
    void OnSpinStart(SpinStartCallback callback) { onSpinStartEvent = std::move(callback); }
    void OnSpinEnd(SpinEndCallback callback) { onSpinEndEvent = std::move(callback); }

    // The weighted pick: the index of the piece a spin lands on.
    virtual int GetRandomPieceIndex();
    // The z rotation of wheelCircle that a spin landing on the piece of that index turns to: a
    // random angle within three quarters of half a piece of the piece's centre, plus two turns per
    // second of spin, taken from spinRotate.
    Engine::Vec3 TargetAngles(int index) const;

    // The check made while the wheel is being authored, never in play: the wheel's scale from
    // wheelSize, and an error when the number of pieces is outside piecesMin..piecesMax.
    void OnValidate();

protected:
    void Start() override;

    // Variations of the spin screen's wheel.
    virtual void SetUpMore() {}
    virtual void WeighPiece(int /*index*/) {}
    virtual bool TickIsHeard() const { return true; }
    virtual void ReportTarget(Engine::Vec3 /*target*/) {}

private:
    void Layout();
    void DrawPiece(int index, Engine::Vec2 bodySize);
    void CalculateWeightsAndIndices();
    void Tick();
    void EndSpin();
    // wheelCircle's z angle in 0..360.
    float CircleAngle() const;

    Engine::TweenHandle spinTween_;
};

class PickerWheelGame final : public PickerWheelBase {
protected:
    // Logs the angles each spin turns to.
    void ReportTarget(Engine::Vec3 target) override;
};

}  // namespace Ostrevan::PickerWheelUI
