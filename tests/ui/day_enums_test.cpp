// Stored texts become the enums QML compares, and back for what QML hands in.

#include "ui/day_enums.h"
#include "ui/settings_value.h"

#include <gtest/gtest.h>

using namespace qm;

// Block status, block kind and habit type are checked in the reading direction only; the test
// after this one takes urgency, task size and habit result there and back.
TEST(DayEnums, StoredTextsReadAsTheirValuesAndAnythingElseAsNone) {
    EXPECT_EQ(blockStatusOf("planned"), BlockStatus::Planned);
    EXPECT_EQ(blockStatusOf("active"), BlockStatus::Active);
    EXPECT_EQ(blockStatusOf("done"), BlockStatus::Done);
    EXPECT_EQ(blockStatusOf("skipped"), BlockStatus::Skipped);
    EXPECT_EQ(blockKindOf("work"), BlockKind::Work);
    EXPECT_EQ(blockKindOf("habit"), BlockKind::Habit);
    EXPECT_EQ(blockKindOf("break"), BlockKind::Break);
    EXPECT_EQ(habitTypeOf("fixed"), HabitType::Fixed);
    EXPECT_EQ(habitTypeOf("floating"), HabitType::Floating);
    // Case and stray spaces are not the stored form.
    for (const char* text : {"", "Planned", "done ", "paused"}) {
        // Each odd text goes through four readers, so none of them may trim, ignore case or fall
        // back to a first value. The text is streamed because the loop would otherwise not tell
        // which one failed.
        EXPECT_EQ(blockStatusOf(text), BlockStatus::None) << text;
        EXPECT_EQ(blockKindOf(text), BlockKind::None) << text;
        EXPECT_EQ(urgencyOf(text), Urgency::None) << text;
        EXPECT_EQ(habitResultOf(text), HabitResult::None) << text;
    }
}

TEST(DayEnums, WhatQmlHandsBackIsStoredAsTheSameText) {
    for (const char* text : {"today", "soon", "later"}) {
        // A text the reader did not know would become None and come back as an empty string, so
        // this one comparison catches an entry missing in either direction.
        EXPECT_EQ(urgencyText(urgencyOf(text)), text);
    }
    for (const char* text : {"quick", "block"}) {
        EXPECT_EQ(taskSizeText(taskSizeOf(text)), text);
    }
    for (const char* text : {"full", "tiny", "skipped"}) {
        EXPECT_EQ(habitResultText(habitResultOf(text)), text);
    }
    // None has no stored form, so the store refuses it instead of guessing.
    EXPECT_EQ(urgencyText(Urgency::None), "");
    EXPECT_EQ(taskSizeText(TaskSize::None), "");
    EXPECT_EQ(habitResultText(HabitResult::None), "");
}

TEST(DayEnums, WorkIsToldApartByTaskAndLabel) {
    struct Case {
        const char* kind;
        bool hasTask;
        const char* label;
        WorkKind::Value expected;
    };
    // The kind decides first, then the task, then the label. Work with a task is Task even when
    // its label is "tasks"; without a task that label gives Tasks, and an empty label gives
    // Project.
    const Case cases[] = {
        {"work", false, "", WorkKind::Project},  {"work", false, "tasks", WorkKind::Tasks},
        {"work", true, "tasks", WorkKind::Task}, {"work", true, "", WorkKind::Task},
        {"habit", false, "", WorkKind::Habit},   {"break", false, "break", WorkKind::Break},
        {"nap", false, "", WorkKind::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(workKindOf(c.kind, c.hasTask, c.label), c.expected)
            << c.kind << " task=" << c.hasTask << " label=" << c.label;
    }
}

TEST(SettingsValue, FeatureFlagsFollowTheStoredBooleanElseTheirDefault) {
    Settings settings = settingsDefaults();
    // The assignment replaces the whole set of flags, so awayDetection is not stored here and the
    // check further down reads its default, which is on.
    settings.featureFlags = Json{
        {"parkingReviewAtTransitions", false}, {"interestMeter", true}, {"weeklyReview", "yes"}};
    const SettingsValue value = settingsValue(settings);
    EXPECT_FALSE(value.featureEnabled(QStringLiteral("parkingReviewAtTransitions")));
    EXPECT_TRUE(value.featureEnabled(QStringLiteral("interestMeter")));
    // Not a boolean: the default (off), as for a flag never stored.
    EXPECT_FALSE(value.featureEnabled(QStringLiteral("weeklyReview")));
    EXPECT_TRUE(value.featureEnabled(QStringLiteral("awayDetection")));
    EXPECT_FALSE(value.featureEnabled(QStringLiteral("noSuchFlag")));
}

TEST(SettingsValue, CarriesEverySettingUnderItsStoredKey) {
    const SettingsValue value = settingsValue(settingsDefaults());
    const QMetaObject& meta = SettingsValue::staticMetaObject;
    for (const std::string& key : settingsKeys()) {
        // indexOfProperty gives -1 for an unknown name, so a stored setting without a property of
        // exactly the same name fails here. It proves the name only; the two checks after the loop
        // sample the values.
        EXPECT_GE(meta.indexOfProperty(key.c_str()), 0) << key;
    }
    EXPECT_EQ(value.starterMinutes, settingsDefaults().starterMinutes);
    EXPECT_EQ(value.focusSoundKind, QString::fromStdString(settingsDefaults().focusSoundKind));
}
