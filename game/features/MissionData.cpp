/*
 * Loads the mission catalogue, checks that each kind of mission fills its own block without gaps,
 * and offers simple edits to the list. CountOf measures the run at the start of a block, and
 * CheckLayout uses it to find entries outside their run. The edits do not repeat that check, so it
 * has to be run after them.
 */
#include "game/features/MissionData.h"

#include <utility>

#include "game/core/FileUtils.h"

namespace {

int KindOf(const MissionWrapper& m) { return static_cast<int>(m.checkType); }

}  // namespace

Engine::Result<MissionData> MissionData::Load(std::string_view resource) {
    auto data = Ostrevan::Core::FileUtils::LoadJsonFile<MissionData>(resource);
    if (!data) return Engine::Err(data.error());
    // The layout error gets the resource path in front, so the message leads to the file and the
    // index.
    if (auto layout = data->CheckLayout(); !layout) return Engine::Err(std::string(resource) + ": " + layout.error());
    return data;
}

Engine::Result<void> MissionData::CheckLayout() const {
    for (int kind = 0; kind < 3; ++kind) {
        const int first = kind * kBlockSize;
        const int count = CountOf(static_cast<eType>(kind));
        if (count == 0)
            return Engine::Err("/missionSet: no " + std::string(Engine::EnumName(static_cast<eType>(kind))) +
                               " mission at index " + std::to_string(first));
        for (int i = 0; i < static_cast<int>(missionSet.size()); ++i) {
            // With 20 cumulative missions the run is 60 to 79. One more at 85 lies past the gap
            // and is reported, as is one at 10.
            const bool inRun = i >= first && i < first + count;
            if (!inRun && KindOf(missionSet[i]) == kind)
                return Engine::Err("/missionSet/" + std::to_string(i) + ": a " +
                                   std::string(Engine::EnumName(static_cast<eType>(kind))) +
                                   " mission belongs among indices " + std::to_string(first) + " to " +
                                   std::to_string(first + kBlockSize - 1) + ", right after the others of its kind");
        }
    }
    return Engine::Ok();
}

int MissionData::CountOf(eType kind) const {
    const int first = static_cast<int>(kind) * kBlockSize;
    // NONE has the value -1 and would give a start of -60, so it leaves before any slot is read.
    if (kind == eType::NONE) return 0;
    int count = 0;
    // Counting stops at the first gap or after 60, so a 61st mission in a row falls outside the
    // run and CheckLayout reports it.
    while (count < kBlockSize && first + count < static_cast<int>(missionSet.size()) &&
           missionSet[first + count].checkType == kind)
        ++count;
    return count;
}

const MissionWrapper* MissionData::At(int index) const {
    if (index < 0 || index >= static_cast<int>(missionSet.size())) return nullptr;
    return &missionSet[index];
}

void MissionData::AddMission(MissionWrapper mission) { missionSet.push_back(std::move(mission)); }

void MissionData::DuplicateMission(int index) {
    // Clone makes a separate copy before the list grows, since growing may move the entry that m
    // points to.
    if (const MissionWrapper* m = At(index)) missionSet.push_back(m->Clone());
}

void MissionData::MoveMissionUp(int index) {
    if (At(index) && index > 0) std::swap(missionSet[index], missionSet[index - 1]);
}

void MissionData::MoveMissionDown(int index) {
    if (At(index) && At(index + 1)) std::swap(missionSet[index], missionSet[index + 1]);
}

void MissionData::RemoveMissionSet(int index) {
    // Later entries move down by one: removing index 10 puts the mission at 60 on 59, which shifts
    // the blocks and the indices stored in month plans.
    if (At(index)) missionSet.erase(missionSet.begin() + index);
}
