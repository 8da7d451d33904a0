#pragma once
// The daily missions' catalogue (assets/Missions/MissionData.json) and the kinds it is written in:
// what a mission counts (eMissionType, with the block kind of eBlockType), and how it is judged
// (eType: within one level, or across levels).
//
// The catalogue is three blocks of 60 slots: the missions judged within one level (PUNCTUAL) from
// index 0, those kept across levels (CUMULATIVE) from 60, the mixed ones (MIXED) from 120. The
// missions of each kind stand together at the start of their block; the slots after them hold
// entries of no kind (checkType NONE), which are never drawn. The month plan stores catalogue
// indices, so the layout is part of the stored data.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/EnumNames.h"
#include "platform/data/Json.h"
#include "platform/engine/Result.h"

// What happened, as the missions count it.
enum class eMissionType : int32_t {
    NONE = -1,
    LEVEL = 0,
    BOOSTER = 1,
    BREAK_BLOCK = 2,
    COLLECT = 3,
    EXPLODE = 4,
    USE_BOMBS = 5,
    WATCH_ADS = 6,
    VISIT_SHOP = 7,
    SPIN_WHEEL = 8,
    HORIZONTAL_BOOSTER = 9,
    VERTICAL_BOOSTER = 10,
    COLOR_BOMB_BOOSTER = 11,
    USE_HINTS = 12,
    SLOTS = 13,
    LOTO = 14,
    FREEZE = 15,
    COMPLETE_LEVEL = 16,
    THREE_STAR = 17,
    TWO_STAR = 18,
    ONE_STAR = 19,
    TOTAL_STAR = 20,
};
JSON_ENUM(eMissionType, NONE, LEVEL, BOOSTER, BREAK_BLOCK, COLLECT, EXPLODE, USE_BOMBS, WATCH_ADS, VISIT_SHOP,
          SPIN_WHEEL, HORIZONTAL_BOOSTER, VERTICAL_BOOSTER, COLOR_BOMB_BOOSTER, USE_HINTS, SLOTS, LOTO, FREEZE,
          COMPLETE_LEVEL, THREE_STAR, TWO_STAR, ONE_STAR, TOTAL_STAR)

// The kind of block a report is about. In a mission, NONE means any block.
enum class eBlockType : int32_t {
    NONE = 0,
    BLUE = 1,
    RED = 2,
    GREEN = 3,
    YELLOW = 4,
    ORANGE = 5,
    PURPLE = 6,
    ICE = 7,
    ANY = 8,
};
JSON_ENUM(eBlockType, NONE, BLUE, RED, GREEN, YELLOW, ORANGE, PURPLE, ICE, ANY)

// How a mission is judged: PUNCTUAL must be reached within one level (what falls short is wiped
// when a level starts); CUMULATIVE and MIXED keep their progress across levels. A day has one of
// each, in this order.
enum class eType : int32_t { NONE = -1, PUNCTUAL = 0, CUMULATIVE = 1, MIXED = 2 };
JSON_ENUM(eType, NONE, PUNCTUAL, CUMULATIVE, MIXED)

// The second goal of a mission.
struct SubMission {
    eMissionType type = eMissionType::NONE;
    int value = 0;
    eBlockType blockType = eBlockType::NONE;
};
JSON_RECORD(SubMission, type, value, blockType)

struct MissionWrapper {
    // With a sub-mission, both goals joined by " and ": the first piece is the mission's, the
    // second the sub-mission's.
    std::string missionDescription;
    eMissionType type = eMissionType::NONE;
    int value = 0;  // the target
    eType checkType = eType::NONE;
    eBlockType blockType = eBlockType::NONE;  // what BREAK_BLOCK counts
    int reward = 0;                           // coins paid when claimed
    std::vector<SubMission> subMission;       // only the first entry counts

    // The sub-mission that counts, or null.
    const SubMission* FirstSubMission() const { return subMission.empty() ? nullptr : &subMission.front(); }
    // A copy of the entry (authoring).
    MissionWrapper Clone() const { return *this; }
};
JSON_RECORD(MissionWrapper, missionDescription, type, value, checkType, blockType, reward, subMission)

// A row of the spreadsheet the catalogue was once imported from; kept in the file, never read.
struct XcellMissionDataWrapper {
    std::string Type, Description, Mission_Type, Block_Type, Contains_Sub_Mission, Sub_Mission_Type,
        Sub_Mission_BlockType;
    int Reward = 0, Value = 0, Sub_Mission_Value = 0;
};
JSON_RECORD(XcellMissionDataWrapper, Type, Description, Mission_Type, Block_Type, Contains_Sub_Mission,
            Sub_Mission_Type, Sub_Mission_BlockType, Reward, Value, Sub_Mission_Value)

struct XcellMissionsWrapper {
    std::vector<XcellMissionDataWrapper> xcellData;
};
JSON_RECORD(XcellMissionsWrapper, xcellData)

struct MissionData {
    // Slots per kind of mission.
    static constexpr int kBlockSize = 60;
    // The packaged catalogue.
    static constexpr const char* kResource = "Missions/MissionData";

    std::vector<MissionWrapper> missionSet;
    XcellMissionsWrapper dummyXcell;

    // Reads the catalogue at the resource path and checks its layout.
    static Engine::Result<MissionData> Load(std::string_view resource = kResource);
    // The layout rule: for each kind, 1 to 60 missions standing together from the start of its
    // block, and no mission of that kind anywhere else. The error names the first index that
    // breaks it.
    Engine::Result<void> CheckLayout() const;
    // How many missions of a kind the catalogue holds (the length of its run).
    int CountOf(eType kind) const;
    // The entry at a catalogue index, or null.
    const MissionWrapper* At(int index) const;

    // Authoring: append, append a copy of an entry, swap an entry with the one before or after
    // it, remove one. Indices out of range change nothing.
    void AddMission(MissionWrapper mission);
    void DuplicateMission(int index);
    void MoveMissionUp(int index);
    void MoveMissionDown(int index);
    void RemoveMissionSet(int index);
};
JSON_RECORD(MissionData, missionSet, dummyXcell)
