/*
 * Draws the local dialogs on one lazily made canvas and turns button presses into the callers'
 * callbacks. Purchases, full-screen ads and consents have a queue and an open flag apiece: asking
 * appends an entry, and the matching ShowNext method shows the front one if none is open. The
 * entry stays at the front while its dialog is up; the press that ends it removes the entry, runs
 * the callback and shows the next. Banner and MREC panels skip the queues and are found again by
 * name.
 */
#include "platform/sdk/UiDialogs.h"

#include "platform/data/AppIdentity.h"

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace Engine::Sdk {
namespace {

using namespace Engine::UI;
using namespace Engine::UI::Widgets;

const Color kShade{0, 0, 0, 0.6f};
const Color kPanel{0.97f, 0.96f, 0.93f, 1};
const Color kInk{0.12f, 0.12f, 0.16f, 1};
const Color kGo{0.16f, 0.62f, 0.33f, 1};
const Color kStop{0.75f, 0.22f, 0.2f, 1};
const Color kAd{0.18f, 0.2f, 0.3f, 1};
// The size of the dialogs' answer buttons.
constexpr Vec2 kButton{380, 150};

// A question over a shade that takes every press: a panel of the given size with the two answers
// at its foot, going on at the left and stopping at the right.
struct Question {
    Object* dialog;
    Object* panel;
    Button* yes;
    Button* no;
};
// The button positions are 420 apart and the buttons 380 wide, which leaves a gap of 40 between
// the two answers.
Question AskOnPanel(const std::string& name, Object* root, Vec2 size, const std::string& yes, const std::string& no) {
    Object* dialog = Layer(name, root, kShade)->gameObject();
    Object* panel = Box("Panel", dialog, kCentre, {0, 0}, size, kPanel)->gameObject();
    Button* go = PlainButton(yes, panel, yes, kGo, {0.5f, 0}, {-210, 140}, kButton);
    Button* stop = PlainButton(no, panel, no, kStop, {0.5f, 0}, {210, 140}, kButton);
    return {dialog, panel, go, stop};
}

// Counts a placeholder ad down in real time (the game may be paused under it).
class AdCountdown : public Component {
public:
    float secondsLeft = 5;
    bool rewarded = false;
    UI::Text* label = nullptr;
    std::function<void()> finished;
    // Set once when the time runs out. It stops further updates, and the Close button reads it to
    // tell whether the ad was watched to the end.
    bool done = false;

    void Update() override {
        if (done) return;
        secondsLeft -= Time::unscaledDeltaTime();
        if (secondsLeft <= 0) {
            done = true;
            if (label) {
                label->SetFontSize(64);
                label->SetText(rewarded ? "Reward earned: close the ad" : "You can close the ad");
            }
            if (finished) finished();
            return;
        }
        // Rounding up keeps the number in step with the time still to wait: 4.2 seconds shows 5
        // and 0.3 shows 1, so 0 never appears.
        if (label) label->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft))));
    }
};

}  // namespace

// The canvas is kept across scene loads, so no scene change would remove it; it has to go with its
// owner.
UiDialogs::~UiDialogs() {
    if (Object* r = root_.get()) Destroy(r);
}

Object* UiDialogs::root() const { return root_.get(); }

// Returns null when there is no world. The ShowNext methods then leave their queue and flag
// untouched, so a waiting entry gets another chance at the next call.
Object* UiDialogs::EnsureRoot() {
    if (Object* r = root_.get(); r && r->IsAlive()) return r;
    if (!World::current()) return nullptr;
    EventSystem::EnsureExists();
    Object* r = CreateCanvas("LocalDialogs", kSortingOrder);
    DontDestroyOnLoad(r);
    root_ = r;
    // The flags described dialogs on the previous canvas, and nothing is open on a new one.
    // Entries still at the front of their queues are shown again when their ShowNext method next
    // runs.
    purchaseOpen_ = adOpen_ = consentOpen_ = false;
    return r;
}

// ---- purchase ----

void UiDialogs::AskPurchase(const PurchaseQuestion& question, std::function<void(PurchaseAnswer)> answer) {
    purchases_.push_back({question, std::move(answer)});
    ShowNextPurchase();
}

void UiDialogs::ShowNextPurchase() {
    if (purchaseOpen_ || purchases_.empty()) return;
    Object* root = EnsureRoot();
    if (!root) return;
    purchaseOpen_ = true;
    const PurchaseAsk& ask = purchases_.front();
    const Question q = AskOnPanel("PurchaseDialog", root, {920, 620}, "Buy", "Cancel");
    Label("Question", q.panel, "Buy " + ask.question.title + " for " + ask.question.price + "?", 60, kInk, {0.5f, 1},
          {0, -190}, {840, 260});
    Ref<Object> dialogRef = q.dialog;
    // The flag is cleared and the entry taken out before the callback runs, so the callback may
    // ask again. With A and B queued, answering A with a callback that asks C shows B from inside
    // that AskPurchase; the last call here then finds a dialog open and returns.
    auto answerWith = [this, dialogRef](PurchaseAnswer a) {
        if (Object* d = dialogRef.get()) Destroy(d);
        purchaseOpen_ = false;
        PurchaseAsk done = std::move(purchases_.front());
        purchases_.pop_front();
        if (done.answer) done.answer(a);
        ShowNextPurchase();
    };
    // Bind turns a press into a no-op once this object is gone, since answerWith holds a plain
    // this pointer.
    q.yes->onClick.Subscribe(q.yes, life_.Bind<int>([answerWith](int) { answerWith(PurchaseAnswer::Buy); }));
    q.no->onClick.Subscribe(q.no, life_.Bind<int>([answerWith](int) { answerWith(PurchaseAnswer::Cancel); }));
}

// ---- full-screen ads ----

void UiDialogs::ShowFullScreenAd(const FullScreenAd& ad, std::function<void()> clicked,
                                 std::function<void(bool)> closed) {
    ads_.push_back({ad, std::move(clicked), std::move(closed)});
    ShowNextAd();
}

void UiDialogs::ShowNextAd() {
    if (adOpen_ || ads_.empty()) return;
    Object* root = EnsureRoot();
    if (!root) return;
    adOpen_ = true;
    const AdShow& show = ads_.front();
    Object* p = Layer("FullScreenAd", root, kAd)->gameObject();
    // The button on the layer itself makes the ad surface clickable. A press there reports a click
    // but neither closes the ad nor removes its entry, so one showing can report several clicks.
    auto* body = p->AddComponent<Button>();
    Label("Title", p, show.ad.rewarded ? "Rewarded video" : "Advertisement", 84, Color::White(), kCentre, {0, 260},
          {1000, 160});
    Label("Unit", p, "ad unit " + show.ad.adUnitId, 40, Color{0.8f, 0.82f, 0.9f, 1}, kCentre, {0, 120}, {1000, 80});
    UI::Text* count = Label("Countdown", p, std::to_string(static_cast<int>(std::ceil(show.ad.seconds))), 160,
                            Color::White(), kCentre, {0, -120}, {600, 260});
    auto* countdown = p->AddComponent<AdCountdown>();
    countdown->secondsLeft = show.ad.seconds;
    countdown->rewarded = show.ad.rewarded;
    countdown->label = count;
    Button* close = PlainButton("Close", p, "Close", kStop, {1, 1}, {-180, -200}, {300, 140});
    body->onClick.Subscribe(body, life_.Bind<int>([this](int) {
        if (!ads_.empty() && ads_.front().clicked) ads_.front().clicked();
    }));
    Ref<AdCountdown> countdownRef = countdown;
    close->onClick.Subscribe(close, life_.Bind<int>([this, countdownRef](int) {
        AdCountdown* c = countdownRef.get();
        // Close works from the start. A 5 second ad closed after 2 seconds reports false, after
        // the countdown has ended true; a countdown that no longer exists also counts as false.
        FinishAd(c && c->done);
    }));
}

// The panel is found by name, which is enough because one full-screen ad is open at a time. As
// with purchases, the entry leaves the queue before closed runs, so that callback may request
// another ad.
void UiDialogs::FinishAd(bool watchedToEnd) {
    if (Object* r = root_.get())
        if (Object* panel = r->Find("FullScreenAd")) Destroy(panel);
    adOpen_ = false;
    if (ads_.empty()) return;
    AdShow done = std::move(ads_.front());
    ads_.pop_front();
    if (done.closed) done.closed(watchedToEnd);
    ShowNextAd();
}

// ---- banner and MREC panels ----

void UiDialogs::ShowAdPanel(const std::string& adUnitId, AdFormat format, AdViewPosition position) {
    Object* root = EnsureRoot();
    if (!root) return;
    const std::string name = "AdPanel_" + adUnitId;
    // The unit id is the key: a second call for a unit already on show changes nothing, even with
    // another format or position. Hide the panel first to move it.
    if (root->Find(name)) return;
    const bool mrec = format == AdFormat::Mrec;
    const Vec2 size = mrec ? Vec2{900, 750} : Vec2{960, 150};
    Vec2 anchor = kCentre, at{0, 0};
    if (position == AdViewPosition::BottomCenter) {
        anchor = {0.5f, 0};
        // The offset from the edge is half the panel's height, 75 for a banner and 375 for an
        // MREC. Positions other than bottom and top centre keep the middle of the screen.
        at = {0, size.y / 2};
    } else if (position == AdViewPosition::TopCenter) {
        anchor = {0.5f, 1};
        at = {0, -size.y / 2};
    }
    Object* panel = Box(name, root, anchor, at, size, kAd)->gameObject();
    Label("Label", panel, mrec ? "Advertisement (MREC)" : "Advertisement", 44, Color::White(), kCentre, {0, 0}, size);
    // The panels sit below the full-screen dialogs.
    panel->SetAsFirstSibling();
}

void UiDialogs::HideAdPanel(const std::string& adUnitId) {
    // Uses the existing canvas rather than EnsureRoot, so hiding a panel never creates one; an
    // unknown unit is ignored.
    if (Object* r = root_.get())
        if (Object* panel = r->Find("AdPanel_" + adUnitId)) Destroy(panel);
}

// ---- consent ----

void UiDialogs::AskConsent(std::function<void(bool)> answer) {
    consents_.push_back(std::move(answer));
    ShowNextConsent();
}

void UiDialogs::ShowNextConsent() {
    if (consentOpen_ || consents_.empty()) return;
    Object* root = EnsureRoot();
    if (!root) return;
    consentOpen_ = true;
    const Question q = AskOnPanel("ConsentDialog", root, {940, 820}, "Agree", "Decline");
    Label("Title", q.panel, "Your privacy", 72, kInk, {0.5f, 1}, {0, -110}, {860, 120});
    // The platform names no app of its own: the question names the app that passed its identity in.
    const std::string& app = AppIdentity::Current().name;
    Label("Question", q.panel,
          (app.empty() ? std::string("This app") : app) +
              " shows ads. May our advertising partners use data about this device to show ads that suit you?",
          46, kInk, kCentre, {0, 60}, {840, 320});
    Ref<Object> dialogRef = q.dialog;
    // Follows the same order as the purchase answer: close, take the entry out, call back, then
    // show the next. An empty callback is skipped but its question is still shown and answered.
    auto answerWith = [this, dialogRef](bool granted) {
        if (Object* d = dialogRef.get()) Destroy(d);
        consentOpen_ = false;
        auto done = std::move(consents_.front());
        consents_.pop_front();
        if (done) done(granted);
        ShowNextConsent();
    };
    q.yes->onClick.Subscribe(q.yes, life_.Bind<int>([answerWith](int) { answerWith(true); }));
    q.no->onClick.Subscribe(q.no, life_.Bind<int>([answerWith](int) { answerWith(false); }));
}

}  // namespace Engine::Sdk
