/*
 * Switches toggles on and off, shows the state through the check mark's tint and keeps grouped
 * toggles exclusive. Clicks and SetIsOn lead to Toggle::Set, which checks the group's rule before
 * a change and has NotifyToggleOn turn the other members off. That method writes isOn_ directly,
 * so the rule in Set can't block it. Toggles join their group's list when enabled and leave it
 * when disabled.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace Engine::UI {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = group;
    // A disabled toggle just remembers its group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (Graphic* g = graphic_.get()) g->SetTint(Color(1, 1, 1, isOn_ ? 1.0f : 0.0f));
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The only toggle on in a group that must keep one on stays on.
    if (grouped && !on && !g->allowSwitchOff) {
        bool another = false;
        for (Toggle* t : g->Members()) another = another || (t != this && t->isOn_);
        // Refused without an event, so clicking the only toggle that is on changes nothing.
        if (!another) return;
    }
    // The state is set before any event goes out. The others report off first, and their listeners
    // already see this toggle on.
    isOn_ = on;
    ShowCheck();
    if (grouped && on) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->Register(this);
    ShowCheck();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

// ---- group ----

std::vector<Toggle*> ToggleGroup::Members() const {
    // Callers loop over this copy, so listeners that enable or disable toggles don't disturb the
    // iteration over toggles_.
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : toggles_)
        if (Toggle* t = r.get()) out.push_back(t);
    return out;
}

void ToggleGroup::Register(Toggle* t) {
    for (const Ref<Toggle>& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references whose toggle no longer exists.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r.get() || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : Members()) {
        if (t == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowCheck();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Members())
        if (t->isOn_) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members())
        if (t->isOn_) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Set would otherwise refuse to turn off the last toggle that is on; the group's own setting
    // is put back after the loop.
    allowSwitchOff = true;
    for (Toggle* t : Members()) t->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    auto members = Members();
    if (members.empty()) return;
    auto on = ActiveToggles();
    if (on.empty() && !allowSwitchOff) {
        members.front()->SetIsOn(true);
    } else if (on.size() > 1) {
        // The earliest registered toggle that is on stays on, and the rest are turned off with
        // events.
        NotifyToggleOn(on.front(), true);
    }
}

}  // namespace Engine::UI
