// Toggles and their groups, sliders, input fields and the tint of a button's states.
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "ui/UiFixture.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class ControlsTest : public UiTest::Fixture {};

TEST_F(ControlsTest, TogglesInAGroupAreExclusive) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        // The toggles start at x 100, 300 and 500 and are 150 wide, so (375, 175) is the centre of
        // the second and (575, 175) that of the third.
        RectTransform* rt = UiTest::Box("Toggle", canvas, {100.0f + 200 * i, 100}, {150, 150});
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        RectTransform* check = UiTest::Box("Check", rt->gameObject(), {0, 0}, {50, 50});
        t->SetGraphic(check->GetComponent<Graphic>());
        t->SetGroup(group);
        t->onValueChanged.Subscribe([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(t);
    }
    // No toggle was switched on by the test; the group picks one during this frame.
    h.Step();
    EXPECT_TRUE(toggles[0]->isOn()) << "a group that cannot be all off starts with its first on";
    // Drops what the group's own choice may have logged, so that only the tap's changes are
    // compared.
    log.clear();
    h.Tap({375, 175});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // The order matters: the old toggle reports off before the new one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"0 off", "1 on"}));
    // The check mark is hidden and shown through the alpha of its tint.
    EXPECT_EQ(toggles[0]->graphic()->tint().a, 0);
    EXPECT_EQ(toggles[1]->graphic()->tint().a, 1);
    // The one that is on stays on when pressed again.
    log.clear();
    h.Tap({375, 175});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(log.empty());
    // Unless the group allows switching off.
    group->allowSwitchOff = true;
    // The same tap that changed nothing before now switches the toggle off and leaves the group
    // with none on.
    h.Tap({375, 175});
    EXPECT_FALSE(group->AnyTogglesOn());
    // Setting without notice changes the state, not the listeners.
    log.clear();
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(log.empty());
    // The silent change still counts for the group, which lists the third toggle as its active
    // one.
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
    // A right click does not flip a toggle.
    h.Tap({575, 175}, 1);
    EXPECT_TRUE(toggles[2]->isOn());
}

TEST_F(ControlsTest, ASliderFollowsTheFingerAndKeepsItsValueInRange) {
    RectTransform* rt = UiTest::Box("Slider", canvas, {100, 100}, {800, 60});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    RectTransform* area = CreateRect("Fill Area", rt->gameObject());
    area->Stretch();
    RectTransform* fill = CreateRect("Fill", area->gameObject());
    fill->Stretch();
    RectTransform* handle = CreateRect("Handle", area->gameObject());
    handle->SetSizeDelta({40, 0});
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMinValue(1);
    slider->SetMaxValue(3);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    // Subscribed after the range is set, so that changes made by the setup are not recorded.
    slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    h.Step();
    EXPECT_EQ(slider->value(), 1);
    // Pressing three quarters along jumps there (whole numbers: 2.5 rounds to 2); dragging to the
    // end gives the maximum.
    h.Press({700, 130});
    h.Step();
    EXPECT_EQ(slider->value(), 2);
    // Value 2 is halfway from 1 to 3, so the fill takes half of the 800 wide slider, although the
    // finger is at three quarters.
    EXPECT_NEAR(fill->WorldRect().width, 400, 1e-3);
    // (890 - 100) / 800 is 0.9875, which gives 2.975 and rounds to 3.
    h.Move({890, 130});
    h.Step();
    h.Release({890, 130});
    h.Step();
    EXPECT_EQ(slider->value(), 3);
    // The handle stands at the end for the rounded value, x 900, not under the finger at 890.
    EXPECT_NEAR(handle->WorldRect().center().x, 900, 1e-3);
    // Just the two changes are reported; holding or releasing without a new value adds nothing.
    EXPECT_EQ(values, (std::vector<float>{2, 3}));
    // A maximum below the minimum (a balance too small to deposit) keeps the value between them.
    slider->SetMaxValue(0);
    EXPECT_GE(slider->value(), 0);
    EXPECT_LE(slider->value(), 1);
    // With the minimum at 1 and the maximum at 0, a large value ends at 1, the higher of the two
    // bounds.
    slider->SetValue(7);
    EXPECT_EQ(slider->value(), 1);
    // Whole numbers must be off for 3.5 to be kept; 3.5 of 14 is then a quarter.
    slider->SetWholeNumbers(false);
    slider->SetMinValue(0);
    slider->SetMaxValue(14);
    slider->SetValueWithoutNotify(3.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
}

TEST_F(ControlsTest, AnInputFieldTakesTypedTextWhileFocused) {
    RectTransform* rt = UiTest::Box("Promo", canvas, {100, 500}, {800, 120});
    auto* field = rt->gameObject()->AddComponent<InputField>();
    RectTransform* label = CreateRect("Text", rt->gameObject());
    label->Stretch();
    auto* text = label->gameObject()->AddComponent<Text>();
    RectTransform* hint = CreateRect("Placeholder", rt->gameObject());
    hint->Stretch();
    auto* placeholder = hint->gameObject()->AddComponent<Text>();
    placeholder->SetText("Enter code");
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(6);
    std::vector<std::string> edits, ends;
    field->onValueChanged.Subscribe([&](std::string s) { edits.push_back(s); });
    field->onEndEdit.Subscribe([&](std::string s) { ends.push_back(s); });
    h.Step();

    Input::InjectText("ab");  // typed before focus: ignored
    h.Step();
    EXPECT_EQ(field->text(), "");
    h.Tap({300, 550});
    EXPECT_TRUE(field->isFocused());
    // Five characters but seven bytes in UTF-8, so the limit of six can only hold if it counts
    // characters.
    Input::InjectText("<b>∞1");
    h.Step();
    EXPECT_EQ(field->text(), "<b>∞1");
    EXPECT_EQ(text->text(), "<b>∞1");
    EXPECT_EQ(text->runs().size(), 1u) << "typed markup is shown as typed";
    EXPECT_FALSE(placeholder->enabled());
    Input::InjectText("xyz");
    // There is room for one more character: the "x" is taken and the rest dropped, rather than the
    // whole input being refused.
    h.Step();
    EXPECT_EQ(field->text(), "<b>∞1x") << "six characters at most";
    h.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "<b>∞1");
    // Return ends the editing and hands the final text to onEndEdit.
    h.PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"<b>∞1"});

    // Pressing elsewhere ends the editing too.
    h.Tap({300, 550});
    EXPECT_TRUE(field->isFocused());
    // Well above the field, which reaches from y 500 to 620.
    h.Tap({500, 1500});
    EXPECT_FALSE(field->isFocused());
    // The second editing reports its end although its text did not change.
    EXPECT_EQ(ends.size(), 2u);
    // Neither the text typed before focus nor the second focus adds an entry; the last one comes
    // from Backspace.
    EXPECT_EQ(edits, (std::vector<std::string>{"<b>∞1", "<b>∞1x", "<b>∞1"}));
    field->SetText("");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(ControlsTest, AButtonTintsItsGraphicForItsStateInRealTime) {
    Button* b = UiTest::ButtonAt("B", canvas, {100, 100}, {200, 200}, nullptr);
    Graphic* g = b->targetGraphic();
    // Checked before the time scale is touched, so the early return of a failed ASSERT does not
    // leave time stopped.
    ASSERT_NE(g, nullptr);
    // Scaled time stands still from here on, so the tint can only reach its colour if it runs on
    // real time.
    Time::SetTimeScale(0);
    h.Press({150, 150});
    h.Step();
    // Gives the tint time to arrive, since the comparison is with the state's final colour.
    h.RunFor(0.2);
    EXPECT_EQ(g->tint(), b->colors.pressedColor);
    h.Release({150, 150});
    h.Step();
    h.RunFor(0.2);
    EXPECT_EQ(g->tint(), b->colors.normalColor);
    // The button itself stays interactable; the group around its graphic is enough to give it the
    // disabled colour.
    b->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    h.RunFor(0.2);
    EXPECT_EQ(g->tint(), b->colors.disabledColor);
    // The scale is shared state that the harness's destructor does not itself put back.
    Time::SetTimeScale(1);
}

}  // namespace
