#include "game/features/PickerWheelGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Ostrevan::PickerWheelUI {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Turns a transform about the axis (0, 0, -1) through a centre: `degrees` clockwise on screen.
void RotateAroundCentre(Engine::Transform& transform, Engine::Vec3 centre, float degrees) {
    const float a = -degrees * kPi / 180;
    const Engine::Vec3 d = transform.position() - centre;
    transform.SetPosition(centre + Engine::Vec3{d.x * std::cos(a) - d.y * std::sin(a),
                                                d.x * std::sin(a) + d.y * std::cos(a), d.z});
    Engine::Vec3 euler = transform.eulerAngles();
    euler.z -= degrees;
    transform.SetEulerAngles(euler);
}

Engine::Object* ChildAt(Engine::Object* parent, size_t index) {
    return parent && index < parent->children().size() ? parent->children()[index] : nullptr;
}

// An angle in degrees brought into 0..360.
float Normalized(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360;
    return a >= 360 ? 0 : a;
}

}  // namespace

void PickerWheelBase::Start() {
    // 1: the angle of a piece is a whole number of degrees (7 pieces get 51, leaving 3 empty).
    const int n = static_cast<int>(wheelPieces.size());
    pieceAngle = n > 0 ? static_cast<float>(360 / n) : 0;
    halfPieceAngle = pieceAngle * 0.5f;
    halfPieceAngleWithPaddings = halfPieceAngle - halfPieceAngle / 4.0f;
    // 2-4.
    Layout();
    CalculateWeightsAndIndices();
    if (nonZeroChancesIndices.empty()) Engine::Log::Error("You can't set all pieces chance to zero");
    // 5-6.
    if (Engine::AudioSource* source = audioSource.get()) {
        source->SetClip(tickAudioClip);
        source->SetVolume(volume);
        source->SetPitch(pitch);
    }
    transform().SetEulerAngles({0, 0, static_cast<float>(spinRotate)});
    SetUpMore();
}

void PickerWheelBase::Layout() {
    Engine::Object* parent = wheelPiecesParent.get();
    const int n = static_cast<int>(wheelPieces.size());
    if (!parent || !wheelPieceTemplate || n == 0) return;
    // The body shrinks from the largest size (piecesMin pieces) to the smallest (piecesMax).
    float t = 0;
    if (piecesMax != piecesMin)
        t = std::clamp(static_cast<float>(n - piecesMin) / static_cast<float>(piecesMax - piecesMin), 0.0f, 1.0f);
    const Engine::Vec2 body{pieceMinSize.x + (pieceMaxSize.x - pieceMinSize.x) * (1 - t),
                            pieceMinSize.y + (pieceMaxSize.y - pieceMinSize.y) * (1 - t)};
    for (int i = 0; i < n; ++i) DrawPiece(i, body);
}

void PickerWheelBase::DrawPiece(int index, Engine::Vec2 bodySize) {
    Engine::Object* parent = wheelPiecesParent.get();
    const WheelPiece& data = wheelPieces[static_cast<size_t>(index)];
    const Engine::Vec3 centre = parent->transform().position();

    // 1: the piece, its body sized, its picture, caption and amount.
    Engine::Object* copy = Engine::Instantiate(wheelPieceTemplate, parent);
    if (!copy) return;
    copy->transform().SetPosition(centre);
    copy->transform().SetEulerAngles({0, 0, 0});
    Engine::Object* body = ChildAt(copy, 0);
    if (auto* rect = body ? Engine::UI::RectTransform::Of(body) : nullptr) rect->SetSizeDelta(bodySize);
    if (Engine::Object* icon = ChildAt(body, 0))
        if (auto* image = icon->GetComponent<Engine::UI::Image>()) image->SetSprite(data.Icon);
    if (Engine::Object* label = ChildAt(body, 1)) {
        if (auto* text = label->GetComponent<Engine::UI::Text>()) text->SetText(data.Label);
        label->SetActive(!data.Label.empty());
    }
    if (Engine::Object* amount = ChildAt(body, 2)) {
        if (auto* text = amount->GetComponent<Engine::UI::Text>()) text->SetText("+" + std::to_string(data.Amount));
        amount->SetActive(data.Amount != 0);
    }

    // 2: the separator after the piece.
    if (Engine::Object* lines = linesParent.get()) {
        if (Engine::Object* line = Engine::Instantiate(lineTemplate, lines)) {
            line->transform().SetPosition(lines->transform().position());
            RotateAroundCentre(line->transform(), centre, halfPieceAngle + pieceAngle * static_cast<float>(index));
        }
    }

    // 3: the piece in its place, clockwise from the top.
    RotateAroundCentre(copy->transform(), centre, pieceAngle * static_cast<float>(index));
}

void PickerWheelBase::CalculateWeightsAndIndices() {
    for (size_t i = 0; i < wheelPieces.size(); ++i) {
        WheelPiece& p = wheelPieces[i];
        p.Index = static_cast<int>(i);
        accumulatedWeight += static_cast<double>(p.Chance);
        p._weight = accumulatedWeight;
        if (p.Chance > 0) nonZeroChancesIndices.push_back(static_cast<int>(i));
        WeighPiece(static_cast<int>(i));
    }
}

int PickerWheelBase::GetRandomPieceIndex() {
    const double r = static_cast<double>(Engine::Random::Range(0.0f, 1.0f));
    const double target = accumulatedWeight * r;
    for (size_t i = 0; i < wheelPieces.size(); ++i)
        if (wheelPieces[i]._weight >= target) return static_cast<int>(i);
    return 0;
}

Engine::Vec3 PickerWheelBase::TargetAngles(int index) const {
    const float base = -(pieceAngle * static_cast<float>(index));
    // fmod keeps the dividend's sign, so for every index both ends stay within one turn.
    const float landing = Engine::Random::Range(std::fmod(base + halfPieceAngleWithPaddings, 360.0f),
                                                std::fmod(base - halfPieceAngleWithPaddings, 360.0f));
    const float total = landing + 720.0f * static_cast<float>(spinDuration);
    return {0, 0, static_cast<float>(spinRotate) - total};
}

void PickerWheelBase::Spin() {
    if (_isSpinning) return;
    _isSpinning = true;
    if (onSpinStartEvent) onSpinStartEvent();

    // A wheel without pieces has nothing to land on: it ends at once, handing over no piece, so
    // that its owner goes on.
    if (wheelPieces.empty()) {
        Engine::Log::Error("The wheel has no pieces: nothing to spin");
        EndSpin();
        return;
    }

    // 2-3: the weighted pick; a piece of chance 0 gives way to one of the others at random.
    int index = GetRandomPieceIndex();
    if (wheelPieces[static_cast<size_t>(index)].Chance == 0 && !nonZeroChancesIndices.empty())
        index = nonZeroChancesIndices[static_cast<size_t>(
            Engine::Random::Range(0, static_cast<int>(nonZeroChancesIndices.size())))];
    piece = wheelPieces[static_cast<size_t>(index)];

    // 4-5.
    const Engine::Vec3 target = TargetAngles(index);

    // 6: the turn starts from the circle's angle brought into one turn, so that every spin makes
    // its full number of turns whatever the earlier spins left behind.
    Engine::Object* circle = wheelCircle.get();
    if (!circle) {
        EndSpin();
        return;
    }
    Engine::Vec3 euler = circle->transform().eulerAngles();
    euler.z = Normalized(euler.z);
    circle->transform().SetEulerAngles(euler);
    isIndicatorOnTheLine = false;
    prevAngle = currentAngle = CircleAngle();

    // 7-8.
    ReportTarget(target);
    Engine::Ref<PickerWheelBase> self = this;
    spinTween_ = Engine::Tweens::Rotate(circle->transform(), target, static_cast<float>(spinDuration))
                     .SetEase(Engine::Ease::InOutQuart)
                     .OnUpdate([self] {
                         if (PickerWheelBase* wheel = self.get()) wheel->Tick();
                     })
                     .OnComplete([self] {
                         if (PickerWheelBase* wheel = self.get()) wheel->EndSpin();
                     });
}

float PickerWheelBase::CircleAngle() const {
    const Engine::Object* circle = wheelCircle.get();
    return circle ? Normalized(circle->transform().eulerAngles().z) : 0;
}

void PickerWheelBase::Tick() {
    // A tick on every second crossing of a third of half a piece; the jump from 360 to 0 counts.
    if (std::fabs(prevAngle - currentAngle) >= halfPieceAngle - halfPieceAngle / 1.5f) {
        if (isIndicatorOnTheLine && TickIsHeard())
            if (Engine::AudioSource* source = audioSource.get()) source->PlayOneShot(source->clip());
        isIndicatorOnTheLine = !isIndicatorOnTheLine;
        prevAngle = currentAngle;
    }
    currentAngle = CircleAngle();
}

void PickerWheelBase::EndSpin() {
    _isSpinning = false;
    // Both callbacks are done with after this spin. They are taken out before the end is
    // reported, so that an owner may set the next spin's callbacks from inside it.
    SpinEndCallback ended = std::move(onSpinEndEvent);
    onSpinEndEvent = nullptr;
    onSpinStartEvent = nullptr;
    const bool landed = !wheelPieces.empty() && wheelCircle;
    if (ended) ended(landed ? &piece : nullptr);
}

void PickerWheelBase::OnValidate() {
    if (Engine::Object* scaled = PickerWheelTransform.get()) scaled->transform().SetLocalScale({wheelSize, wheelSize, 1});
    const int n = static_cast<int>(wheelPieces.size());
    if (n > piecesMax || n < piecesMin)
        Engine::Log::Error("[ PickerWheelwheel ]  pieces length must be between " + std::to_string(piecesMin) +
                           " and " + std::to_string(piecesMax));
}

void PickerWheelGame::ReportTarget(Engine::Vec3 target) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", target.x, target.y, target.z);
    Engine::Log::Error(text);
}

}  // namespace Ostrevan::PickerWheelUI
