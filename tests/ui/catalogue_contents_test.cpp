// The shipped catalogue: it holds every key the program asks for, its placeholders are
// the ones callers fill in, and the texts with a fixed wording read exactly that way.

#include "ui/messages.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace qm;

namespace {

// Checks the shipped catalogue against tables written out by hand and against the program's own
// sources. expectedLeaves turns the tables into the full set of keys, which must equal the
// catalogue exactly. keysUsedInSources scans the source tree for keys and key prefixes, and
// compositions says which values each prefix may be joined with. Further tests compare
// placeholders with the names their callers pass and check the wording, typography and paragraph
// format of the texts. A new text therefore needs an entry in the tables here as well as in the
// catalogue.
const std::map<std::string, std::string>& shipped() {
    return appCatalogue().texts();
}

bool hasLeafOrPlural(const std::string& key) {
    const auto& texts = shipped();
    return texts.contains(key) || (texts.contains(key + "_one") && texts.contains(key + "_other"));
}

// Splits at any white space. The tables rely on this to spread a list over several string
// literals, each of which needs a space at its end or the names on both sides of the break run
// together.
std::vector<std::string> words(const std::string& list) {
    std::istringstream in(list);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// Turns "today.parked_one" into "today.parked" and gives any other key back unchanged. Callers
// compare the result with the key to learn whether it is half of a plural pair.
std::string pluralBase(const std::string& key) {
    for (const std::string suffix : {"_one", "_other"}) {
        // The key must be longer than the suffix, so that the base that is left is never empty.
        if (key.size() > suffix.size() && key.ends_with(suffix)) {
            return key.substr(0, key.size() - suffix.size());
        }
    }
    return key;
}

// Plural pairs are written once, as name_one/_other.
struct SectionKeys {
    const char* section;
    // Names are separated by spaces and may hold dots themselves: "kind.work" under blocks stands
    // for the key blocks.kind.work.
    const char* names;
};
// This list is kept apart from the catalogue on purpose of comparison: a key added, renamed or
// removed on one side only makes the first test fail. The total stated in that test has to be
// changed along with it.
const SectionKeys listedKeys[] = {
    {"app", "name tagline loading errorTitle errorBody reload"},
    {"nav", "today plan focus projects habits parking summary settings capture main skipToContent "
            "tasks calendar organise organiseToggle help helpForScreen"},
    {"common", "save cancel done back next edit start minutes_one/_other moveUp moveDown remove"},
    {"greeting", "morning afternoon evening night"},
    {"blocks", "openFocus habit lunch break pinned done skipped now kind.work kind.habit "
               "kind.break chooseProject pinnedAt quickTasks task extra"},
    {"today",
     "readyTitle readyBody nextUp inProgress minutesLeft_one/_other openTimer startNext nextStep "
     "noNextStep rotation editPlan allDone allDoneBody habitsToday parked_one/_other winsReady "
     "seeWins startThis skipThis starter_one/_other starterHint dayClosed startWith startSession "
     "startAnother planSession welcomeBack welcomeBackBody_one/_other tasksTitle "
     "tasksDone_one/_other allTasks allTasksMore_one/_other"},
    {"focus",
     "title nothingRunning nothingBody nothingBodySession phase.focus phase.wrapUp phase.bell "
     "phase.paused phase.idle phase.ended pause resume resumeFor_one/_other extend extendBtn "
     "wrapUp skip miniTimer nextStepLabel nextStepEmpty timerLabel_one/_other stillFlying "
     "stillFlyingBody starterDone_one/_other starterDoneBody capTitle capBody breadcrumbTitle "
     "breadcrumbHint breadcrumbPlaceholder saveAndFinish finishWithout keepGoing habitPrompt "
     "habitFull habitTiny habitSkip habitFullVersion habitTinyVersion breakDone awayTitle awayBody "
     "awayCount awayDontCount shortcuts soundPink soundWhite soundHint quickTasksLabel "
     "quickTasksAllDone quickTasksEmpty quickTasksOpen quickTasksWrap taskLabel taskDonePrompt "
     "taskDoneYes taskDoneNotYet"},
    {"transition", "title skippedTitle habitTitle upNext startNext backToToday reviewParking "
                   "reviewParkingBody sessionDone"},
    {"session",
     "title subtitle welcomeBack howLong continue continueBody_one/_other fresh "
     "freshBody start startContinue adjust lengthMin lengthHours lengthHoursMin custom "
     "until customLabel customPlaceholder customUnclear untilLabel lengthAndEnd nothingFits"},
    {"plan",
     "title subtitle editTitle focusTitle focusHint noProjects addProject energyTitle energy.low "
     "energy.medium energy.high energyHint habitsTitle habitsHint pinnedAt floating rotationTitle "
     "rotationHint emptyRotation letsGo savePlan rebuild addWork addBreak addHabit addHabitShort "
     "addQuickTasks sessionBudget budgetFits budgetOver budgetUnder refit"},
    {"projects", "title subtitle new namePlaceholder create empty emptyBody showArchived archive "
                 "unarchive archivedNote nextStep nextStepPlaceholder nextStepHint tasks addTask "
                 "noTasks colour icon name rotation rotationLess rotationNormal rotationMore "
                 "startBlock taskDone taskUndone deleteTask"},
    {"tasks", "title subtitle empty addLabel addPlaceholder addTodayPlaceholder add urgencyLabel "
              "urgency.today urgency.soon urgency.later urgencyFor sizeLabel size.quick size.block "
              "dueLabel due dueToday dueTomorrow markDone markUndone doNext doNextHint edit nudge "
              "nudgeToday nudgeLater letGo group.today group.soon group.later groupHint.today "
              "groupHint.soon groupHint.later doneToday_one/_other"},
    {"habits",
     "title subtitle new empty emptyBody sentence tiny daysKept_one/_other doneFull doneTiny skip "
     "undo loggedFull loggedTiny loggedSkipped nudge.missedOnce nudge.freshStart fixedAt floating "
     "pause resume paused monthLabel suggested addSuggested"},
    {"wizard", "title editTitle libraryTitle custom anchorLabel anchorPlaceholder actionLabel "
               "actionPlaceholder tinyLabel tinyPlaceholder nameLabel namePlaceholder typeLabel "
               "typeFloating typeFloatingHint typeFixed typeFixedHint timeLabel minutesLabel "
               "preview save delete iconLabel minutesError timeError"},
    {"parking", "title subtitle placeholder captureHint empty emptyBody inputLabel moveTo makeTask "
                "keep dismiss reviewed tag"},
    {"capture", "label placeholder saved asTask"},
    {"summary", "title titleFor subtitle projects habitsKept tinyBadge toReview_one/_other review "
                "reflection reflectionPlaceholder reflectionSaved quietTitle quietBody history "
                "noHistory wins.blocks_one/_other wins.minutes wins.habits_one/_other "
                "wins.habitsWithTiny_one/_other wins.breadcrumbs_one/_other "
                "wins.captured_one/_other wins.flow_one/_other wins.tasks_one/_other"},
    {"calendar",
     "title subtitle listView previous next thisMonth totals focus daysWithFocus_one/_other "
     "habitsKept_one/_other tasksDone_one/_other less more legend"},
    {"moments", "blockDone tiny habitDone checkin dayClosed sessionDone taskDone"},
    {"settings",
     "title subtitle timer blockLow blockMedium blockHigh extend cap wrapUp starter starterHint "
     "quickTasks quickTasksHint sessionGap sessionGapHint showNumbers showNumbersHint miniOnStart "
     "closeToTaskbar closeToTaskbarHint day workStart workEnd lunch lunchStart lunchMinutes "
     "focusPerDay feel sounds volume focusSound focusSoundHint focusSoundKind pinkHint whiteHint "
     "focusSoundVolume mascot mascotHint notifications motion motionSystem motionReduced "
     "motionFull theme themeSystem themeLight themeDark shortcuts hotkeyCapture hotkeyStartPause "
     "hotkeyHint hotkeyRefused data dataBody exportJson exportCsv exported advanced "
     "flag.awayDetection flag.parkingReviewAtTransitions flag.interestMeter flag.weeklyReview "
     "replayOnboarding minutesSuffix about version honesty"},
    {"shortcuts",
     "title startPause extend wrap skip capture goTo help globalCapture globalStartPause openHelp"},
    {"onboarding",
     "skip welcomeTitle welcomeBody point1 point2 point3 point4 getStarted useSample projectsTitle "
     "projectsBody projectPlaceholder addAnother habitsTitle habitsBody hoursTitle hoursBody "
     "finishTitle finishBody startFirst goToToday step"},
    {"sample", "project1 project1Next project1Task1 project1Task2 project2 project2Next "
               "project2Task1 parking1 parking2 task1 task2"},
    {"notify", "wrapTitle wrapBody_one/_other bellTitle bellBody capBody transitionTitle habitBody "
               "breakBody dayEndTitle dayEndBody"},
    {"tray", "idle running paused bell"},
    {"mini", "open hide idle"},
    {"help", "title subtitle searchLabel searchPlaceholder clear results_one/_other noResults "
             "noResultsBody open allTopics"},
};

// Closing the day uses these too; they live in their own section.
const std::vector<std::string> shutdownNames =
    words("title subtitle open thoughtsTitle thoughtsHint noThoughts tomorrowTitle tomorrowHint "
          "firstStep readyTitle readyBody close");

// Each habit has all four fields below, so these 13 names stand for 52 keys, such as
// library.walk.tiny. Adding one habit calls for four new texts.
const std::vector<std::string> habitKeys =
    words("meditation walk stretch workout nothing breathe eyes outside tidy hydration reading "
          "journaling spiritual");
const std::vector<std::string> habitFields = words("name anchor full tiny");
const std::vector<std::string> helpSections =
    words("start sessions organise habits review settings trouble");
// Joined with the four fields below, these 32 topics stand for 128 keys. The names are also used
// by the tests that read the article bodies, so a new topic has its body checked as well.
const std::vector<std::string> helpTopics = words(
    "what firstSession privacy installMac installWindows sessionLength plan rotation timer "
    "pauseSkip starter breadcrumb miniTimer focusSound welcomeBack projects tasks quickTasks "
    "parking habits tiny suggestedHabits wins calendar closeDay shortcuts settingsTimer looks "
    "export notifications hotkeyConflict tour");
const std::vector<std::string> helpFields = words("title summary body keywords");

// Joins each name of the first list with each of the second: "walk" and "tiny" give "walk.tiny".
// The order follows the first list, and an empty list on either side gives an empty result.
std::vector<std::string> crossed(const std::vector<std::string>& first,
                                 const std::vector<std::string>& second) {
    std::vector<std::string> out;
    for (const auto& a : first) {
        for (const auto& b : second) {
            out.push_back(a + "." + b);
        }
    }
    return out;
}

std::set<std::string> expectedLeaves() {
    // A set keeps a name that was listed twice only once, so a duplicate in the tables does not
    // raise the total.
    std::set<std::string> out;
    for (const auto& [section, names] : listedKeys) {
        for (const auto& name : words(names)) {
            const std::string key = std::string(section) + "." + name;
            if (key.ends_with("_one/_other")) {
                // Cuts the 11 characters of "_one/_other" off the end, so
                // "today.parked_one/_other" leaves "today.parked". The two real keys are then made
                // from that base.
                const std::string base = key.substr(0, key.size() - std::string("/_other").size() -
                                                           std::string("_one").size());
                out.insert(base + "_one");
                out.insert(base + "_other");
            } else {
                out.insert(key);
            }
        }
    }
    for (const auto& name : shutdownNames) {
        out.insert("shutdown." + name);
    }
    for (const auto& key : crossed(habitKeys, habitFields)) {
        out.insert("library." + key);
    }
    for (const auto& section : helpSections) {
        out.insert("help.sections." + section);
    }
    for (const auto& key : crossed(helpTopics, helpFields)) {
        out.insert("help.topics." + key);
    }
    return out;
}

// Every key a screen builds at run time from a prefix and a value, by prefix.
std::map<std::string, std::vector<std::string>> compositions() {
    // The prefixes must be spelt exactly as they stand in the sources, with the final dot where
    // there is one. "onboarding.point" has none because the number follows directly, as in
    // onboarding.point1. Several of the values under "summary.wins." are the bases of plural
    // pairs, so the joined keys are looked up with hasLeafOrPlural.
    std::map<std::string, std::vector<std::string>> out = {
        {"nav.", words("today plan focus projects tasks habits calendar parking summary settings")},
        {"greeting.", words("morning afternoon evening night")},
        {"focus.phase.", words("focus wrapUp bell paused idle ended")},
        {"blocks.kind.", words("work habit break")},
        {"plan.energy.", words("low medium high")},
        {"tasks.urgency.", words("today soon later")},
        {"tasks.group.", words("today soon later")},
        {"tasks.groupHint.", words("today soon later")},
        {"habits.nudge.", words("missedOnce freshStart")},
        {"settings.flag.",
         words("awayDetection parkingReviewAtTransitions interestMeter weeklyReview")},
        {"onboarding.point", words("1 2 3 4")},
        {"moments.", words("blockDone tiny habitDone checkin dayClosed sessionDone taskDone")},
        {"summary.wins.",
         words("blocks minutes habits habitsWithTiny breadcrumbs captured flow tasks")},
        {"library.", crossed(habitKeys, habitFields)},
        {"help.sections.", helpSections},
        {"help.topics.", crossed(helpTopics, helpFields)},
    };
    return out;
}

// The names each text may use, as its callers pass them (plural pairs by their base key).
// Help article bodies are all formatted with the two global shortcuts.
const std::map<std::string, std::set<std::string>> placeholderCallers = {
    {"common.minutes", {"count"}},
    {"blocks.pinnedAt", {"time"}},
    {"today.minutesLeft", {"count"}},
    {"today.parked", {"count"}},
    {"today.starter", {"count"}},
    {"today.startWith", {"project"}},
    {"today.welcomeBackBody", {"count"}},
    {"today.tasksDone", {"count"}},
    {"today.allTasksMore", {"count"}},
    {"focus.resumeFor", {"count"}},
    {"focus.extend", {"minutes"}},
    {"focus.extendBtn", {"minutes"}},
    {"focus.timerLabel", {"count"}},
    {"focus.stillFlyingBody", {"minutes"}},
    {"focus.starterDone", {"count"}},
    {"focus.starterDoneBody", {"minutes"}},
    {"focus.breadcrumbHint", {"keys"}},
    {"focus.awayBody", {"minutes"}},
    {"focus.taskDonePrompt", {"title"}},
    {"transition.startNext", {"title"}},
    {"session.continueBody", {"count", "length"}},
    {"session.lengthMin", {"m"}},
    {"session.lengthHours", {"h"}},
    {"session.lengthHoursMin", {"h", "m"}},
    {"session.lengthAndEnd", {"length", "time"}},
    {"session.nothingFits", {"minutes"}},
    {"plan.energyHint", {"minutes"}},
    {"plan.pinnedAt", {"time"}},
    {"plan.sessionBudget", {"planned", "length"}},
    {"plan.budgetFits", {"length"}},
    {"plan.budgetOver", {"diff", "length"}},
    {"plan.budgetUnder", {"diff", "length"}},
    {"tasks.urgencyFor", {"title"}},
    {"tasks.due", {"when"}},
    {"tasks.markDone", {"title"}},
    {"tasks.markUndone", {"title"}},
    {"tasks.doneToday", {"count"}},
    {"habits.sentence", {"anchor", "action"}},
    {"habits.tiny", {"tiny"}},
    {"habits.daysKept", {"count"}},
    {"habits.fixedAt", {"time"}},
    {"habits.monthLabel", {"count"}},
    {"habits.addSuggested", {"name"}},
    {"wizard.preview", {"anchor", "action"}},
    {"parking.captureHint", {"keys"}},
    {"summary.titleFor", {"date"}},
    {"summary.toReview", {"count"}},
    {"summary.wins.blocks", {"count", "minutes"}},
    {"summary.wins.minutes", {"minutes"}},
    {"summary.wins.habits", {"count"}},
    {"summary.wins.habitsWithTiny", {"count"}},
    {"summary.wins.breadcrumbs", {"count"}},
    {"summary.wins.captured", {"count"}},
    {"summary.wins.flow", {"count"}},
    {"summary.wins.tasks", {"count"}},
    {"calendar.focus", {"length"}},
    {"calendar.daysWithFocus", {"count"}},
    {"calendar.habitsKept", {"count"}},
    {"calendar.tasksDone", {"count"}},
    {"moments.blockDone", {"minutes"}},
    {"moments.sessionDone", {"minutes"}},
    {"settings.version", {"version"}},
    {"onboarding.step", {"n", "total"}},
    {"notify.wrapBody", {"count"}},
    {"notify.bellBody", {"minutes"}},
    {"notify.transitionTitle", {"title"}},
    {"tray.running", {"title", "minutes"}},
    {"tray.paused", {"title"}},
    {"tray.bell", {"title"}},
    {"help.results", {"count", "query"}},
    {"help.noResults", {"query"}},
    {"help.open", {"screen"}},
};
// These are the same two names that the test of the quoted sentences fills in when it reads the
// bodies.
const std::set<std::string> helpBodyPlaceholders = {"capture", "startPause"};

// Opened in binary mode so that the bytes arrive unchanged. A file that cannot be opened gives an
// empty string and no error, so the scan would simply find no keys in it.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct KeyUse {
    std::string key;
    std::string where;
    // True when the literal is only the start of a key and a value is added at run time. Such a
    // use is checked against compositions and not looked up by itself.
    bool isPrefix = false;
};

// Literal keys passed to a lookup, named by a `...Key:` property or paired with a screen
// file; in QML, any string that starts with a catalogue section (keys are often kept in
// tables there and looked up later).
std::vector<KeyUse> keysUsedInSources(const std::filesystem::path& root) {
    // All four patterns share one layout: group 1 is the literal, and group 2 is not empty when a
    // plus sign follows it. The word boundary keeps a call such as str( from being taken for tr(.
    // A literal holding a backslash is not matched.
    static const std::regex lookupCall(
        R"re(\b(?:tr|t|lookup|translate)\(\s*"([^"\\]*)"\s*(\+?))re");
    // Finds names ending in key or Key before a colon, such as titleKey: "nav.plan", and also
    // accepts the name in quotes.
    static const std::regex keyProperty(R"re(\b\w*[kK]ey"?\s*:\s*"([^"\\]*)"\s*(\+?))re");
    // The empty group at the end captures nothing. It is there because the loop below reads group
    // 2 for each pattern, whichever one matched.
    static const std::regex screenTitle(R"re("\w+\.qml"\s*,\s*"([^"\\]*)"())re");
    static const std::regex anyString(R"re("([^"\\\n]*)"\s*(\+?))re");
    // Requires a lower case first letter and dotted parts, with one final dot allowed for
    // prefixes. "tasks.group." passes, while a file name such as "Main.qml" does not.
    static const std::regex keyShape(R"(^[a-z][A-Za-z0-9_]*(\.[A-Za-z0-9_]+)*\.?$)");

    // The part before the first dot is the section, so "help.topics.tiny.body" adds "help". Taking
    // the sections from the catalogue means a new one is recognised without any change here.
    std::set<std::string> sections;
    for (const auto& [key, text] : shipped()) {
        sections.insert(key.substr(0, key.find('.')));
    }
    std::vector<KeyUse> uses;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".qml" && ext != ".cpp" && ext != ".h")) {
            continue;
        }
        const std::string source = readFile(entry.path());
        const auto where = entry.path().lexically_relative(root).string();
        // Kept per file, so a key is reported once for each file that uses it and a failure can
        // name all of them. The first match decides whether it counts as a prefix, and lookup
        // calls are searched first.
        std::set<std::string> reported;
        std::vector<const std::regex*> patterns = {&lookupCall, &keyProperty, &screenTitle};
        // In C++ only the three specific patterns are applied. Searching each string there would
        // take in many that have nothing to do with the catalogue.
        if (ext == ".qml") {
            patterns.push_back(&anyString);
        }
        for (const auto* pattern : patterns) {
            // Outside lookup calls a dotted string may be something else (a D-Bus name, a
            // storage key), so only strings in a catalogue section count.
            const bool onlyCatalogueSections = pattern != &lookupCall;
            for (std::sregex_iterator it(source.begin(), source.end(), *pattern), end; it != end;
                 ++it) {
                const std::string literal = (*it)[1];
                // A word without a dot cannot be told from ordinary text and is skipped, as is
                // anything not shaped like a key.
                if (literal.find('.') == std::string::npos ||
                    !std::regex_match(literal, keyShape)) {
                    continue;
                }
                // A literal inside a lookup call is kept even when its section is unknown, so a
                // misspelt section there is still reported as a missing key. The same string
                // elsewhere is passed over.
                if (onlyCatalogueSections &&
                    !sections.contains(literal.substr(0, literal.find('.')))) {
                    continue;
                }
                // Either sign is enough. "onboarding.point" has no final dot and is recognised by
                // the plus sign after it, while "tasks.group." is recognised by its dot even when
                // it is only stored in a table.
                const bool isPrefix = (*it)[2].length() > 0 || literal.ends_with(".");
                // insert tells whether the literal is new in this file. The patterns overlap, so
                // the same key in a QML file can be matched by more than one of them.
                if (reported.insert(literal).second) {
                    uses.push_back({literal, where, isPrefix});
                }
            }
        }
    }
    return uses;
}

} // namespace

TEST(CatalogueContents, HoldsEveryListedKeyAndNoOthers) {
    const auto expected = expectedLeaves();
    // 728 leaves in the sections list, the 12 of closing the day, the
    // refused-shortcut line of Settings and the habit editor's two field messages.
    EXPECT_EQ(expected.size(), 728u + 12u + 1u + 2u);
    // 728 + 12 + 1 + 2 is 743. The totals catch a change made to the tables and the catalogue
    // together, which the two loops below would accept.
    EXPECT_EQ(shipped().size(), 743u);
    // This loop finds keys that the catalogue lacks, and the next one finds keys that the tables
    // do not know. Both are needed to show that the two sets are equal.
    for (const auto& key : expected) {
        EXPECT_TRUE(shipped().contains(key)) << "missing from the catalogue: " << key;
    }
    for (const auto& [key, text] : shipped()) {
        EXPECT_TRUE(expected.contains(key)) << "not a known key: " << key;
        // A plural leaf never comes alone: the lookup would fall back to the bare key.
        if (pluralBase(key) != key) {
            const auto base = pluralBase(key);
            EXPECT_TRUE(shipped().contains(base + "_one") && shipped().contains(base + "_other"))
                << "half a plural pair: " << key;
        }
    }
}

TEST(CatalogueContents, EveryKeyTheProgramUsesExists) {
    // Only the src folder is scanned, so keys that appear only in the tests do not count as used.
    const auto uses = keysUsedInSources(std::filesystem::path(QM_SOURCE_DIR) / "src");
    const auto composed = compositions();
    std::set<std::string> seen;
    for (const auto& use : uses) {
        seen.insert(use.key);
        if (use.isPrefix) {
            // A new prefix in the sources fails here until compositions lists it with its values,
            // because the scan alone cannot tell what will be joined to it.
            EXPECT_TRUE(composed.contains(use.key))
                << use.where << ": key prefix \"" << use.key
                << "\" is not among the known compositions, so its keys are never checked";
        } else {
            EXPECT_TRUE(hasLeafOrPlural(use.key))
                << use.where << ": \"" << use.key << "\" is not in the catalogue";
        }
    }
    // Guards the scan itself: these are known to be looked up from QML and from C++.
    EXPECT_TRUE(seen.contains("app.loading"));
    EXPECT_TRUE(seen.contains("blocks.quickTasks"));
    EXPECT_TRUE(seen.contains("session.lengthHoursMin"));

    // Each listed composition is checked, whether or not the scan met its prefix, so a wrong value
    // in the table fails too.
    for (const auto& [prefix, values] : composed) {
        for (const auto& value : values) {
            EXPECT_TRUE(hasLeafOrPlural(prefix + value))
                << "composed key missing: " << prefix + value;
        }
    }
}

TEST(CatalogueContents, PlaceholdersAreOnesTheirCallersPass) {
    // Matches a name between double braces with no brace inside it. The name itself is judged
    // later, so an odd one is still collected here and can be reported.
    static const std::regex placeholder(R"(\{\{([^{}]*)\}\})");
    static const std::regex name(R"(^[a-z][A-Za-z0-9]*$)");
    for (const auto& [key, text] : shipped()) {
        std::set<std::string> used;
        for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) {
            used.insert((*it)[1]);
        }
        // Anything brace-like left over would be shown to the user verbatim.
        const std::string rest = std::regex_replace(text, placeholder, "");
        // A text such as "{{count} left" has only one closing brace, so the pattern leaves it in
        // place and the opening pair is found here.
        EXPECT_EQ(rest.find("{{"), std::string::npos) << key << ": broken placeholder";
        EXPECT_EQ(rest.find("}}"), std::string::npos) << key << ": broken placeholder";
        if (used.empty()) {
            continue;
        }
        const bool helpBody = key.starts_with("help.topics.") && key.ends_with(".body");
        // Both halves of a plural pair share one entry in the table, so today.parked_one is looked
        // up as "today.parked".
        const auto entry = placeholderCallers.find(pluralBase(key));
        if (!helpBody && entry == placeholderCallers.end()) {
            ADD_FAILURE() << key << " uses placeholders but no caller is known to fill them";
            // Without this the code below would read the names from an entry that was not found.
            continue;
        }
        // Help bodies take the shared set and leave the table entry untouched, since they may have
        // none.
        const auto& allowed = helpBody ? helpBodyPlaceholders : entry->second;
        // Each name used must be allowed, but not the other way round: a text may leave out a
        // value that its caller passes.
        for (const auto& each : used) {
            EXPECT_TRUE(std::regex_match(each, name))
                << key << ": odd placeholder {{" << each << "}}";
            EXPECT_TRUE(allowed.contains(each))
                << key << " uses {{" << each << "}}, which its callers do not pass";
        }
    }
    // The table is checked in the other direction as well, so an entry left behind after a key was
    // renamed or removed fails.
    for (const auto& [key, names] : placeholderCallers) {
        EXPECT_TRUE(hasLeafOrPlural(key)) << "placeholder table names a missing key: " << key;
    }
}

TEST(CatalogueContents, CountsChooseTheirPluralForm) {
    // Zero takes the same form as two: only a count of exactly 1 chooses the _one text in these
    // examples.
    EXPECT_EQ(tr("today.parked", {{"count", 0.0}}), "0 thoughts parked");
    EXPECT_EQ(tr("today.parked", {{"count", 1.0}}), "1 thought parked");
    EXPECT_EQ(tr("today.parked", {{"count", 2.0}}), "2 thoughts parked");
    EXPECT_EQ(tr("common.minutes", {{"count", 1.0}}), "1 min");
    // The count both picks the form and fills its own placeholder, while the query is filled in
    // alongside it. The verb changes with the noun, from "matches" to "match", so each form is a
    // whole sentence.
    EXPECT_EQ(tr("help.results", {{"count", 1.0}, {"query", std::string("pause")}}),
              "1 topic matches \"pause\"");
    EXPECT_EQ(tr("help.results", {{"count", 3.0}, {"query", std::string("pause")}}),
              "3 topics match \"pause\"");
    EXPECT_EQ(tr("notify.wrapBody", {{"count", 2.0}}),
              "2 minutes left. Where are you leaving off?");
}

TEST(CatalogueContents, EmptyPhasesShowNothing) {
    for (const std::string key : {"focus.phase.idle", "focus.phase.ended"}) {
        // An empty text is allowed only as a real entry. Checking that it exists first keeps a
        // missing key from being mistaken for one that is blank on purpose.
        ASSERT_TRUE(shipped().contains(key)) << key;
        EXPECT_EQ(tr(key), "") << key;
    }
    EXPECT_EQ(tr("focus.phase.paused"), "Paused. No rush.");
}

TEST(CatalogueContents, TextsFollowTheHouseTypography) {
    EXPECT_EQ(tr("onboarding.welcomeTitle"), "Hi, I'm Quillmoth.");
    EXPECT_EQ(tr("mini.open"), "Open Quillmoth");
    EXPECT_EQ(tr("tray.idle"), "Quillmoth: ready when you are");
    for (const auto& [key, text] : shipped()) {
        std::string lower = text;
        for (auto& c : lower) {
            // The cast to unsigned char is needed because tolower is undefined for negative
            // values, which the bytes of non-English characters can be. Changing byte by byte
            // keeps the length, so a position in the copy is valid in the original.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // The search runs on the lower case copy and the comparison on the original, so
        // "QuillMoth" is found and then rejected for its capital M. The 9 is the length of the
        // name.
        for (auto at = lower.find("quillmoth"); at != std::string::npos;
             at = lower.find("quillmoth", at + 1)) {
            EXPECT_EQ(text.substr(at, 9), "Quillmoth") << key;
        }
        // Plain apostrophes and a real ellipsis, never curly quotes or three dots.
        for (const std::string wrong : {"\u2019", "\u2018", "\u201C", "\u201D", "..."}) {
            EXPECT_EQ(text.find(wrong), std::string::npos) << key << " holds " << wrong;
        }
        // Some phase texts are empty by design, and front and back may not be called on an empty
        // string, so that case is ruled out first.
        const bool padded =
            !text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) ||
                              std::isspace(static_cast<unsigned char>(text.back())));
        EXPECT_FALSE(padded) << key << " starts or ends with white space";
    }
}

TEST(CatalogueContents, HelpBodiesUseTheBodyFormat) {
    for (const auto& topic : helpTopics) {
        const std::string key = "help.topics." + topic + ".body";
        const std::string body = tr(key);
        // The body must not be empty, because its last character is read below; a failure here
        // ends the whole test.
        ASSERT_FALSE(body.empty()) << key;
        // Paragraphs are parted by one blank line, which is two line breaks in a row. A third
        // would leave a paragraph with nothing in it.
        EXPECT_EQ(body.find("\n\n\n"), std::string::npos) << key << ": empty paragraph";
        EXPECT_NE(body.back(), '\n') << key;
        std::size_t start = 0;
        // Takes the body one paragraph at a time. For "ab\n\ncd", six characters long, the first
        // round covers 0 to 2 and moves on to 4. The second finds no further break, takes the rest
        // up to 6 and moves on to 8, which ends the loop.
        while (start <= body.size()) {
            auto end = body.find("\n\n", start);
            if (end == std::string::npos) {
                end = body.size();
            }
            const std::string paragraph = body.substr(start, end - start);
            std::istringstream lines(paragraph);
            // Each line raises exactly one of the two counters, depending on whether it starts
            // with a dash and a space. A paragraph in the right format leaves at least one of them
            // at zero.
            int bullets = 0;
            int plain = 0;
            for (std::string line; std::getline(lines, line);) {
                (line.starts_with("- ") ? bullets : plain) += 1;
                EXPECT_FALSE(line.empty()) << key;
                EXPECT_NE(line.back(), ' ') << key << ": trailing space";
            }
            // A list paragraph is all items; a mixed one would render as neither.
            EXPECT_TRUE(bullets == 0 || plain == 0) << key << ": paragraph mixes list and text";
            // Steps over the two line breaks. After the last paragraph this lands beyond the end
            // of the body, which is what stops the loop.
            start = end + 2;
        }
    }
}

TEST(CatalogueContents, HelpBodiesKeepTheirQuotedSentences) {
    // The bodies name the shortcuts only by placeholder, so the quoted sentences below hold the
    // combinations given here.
    const MessageParams keys = {{"capture", std::string("Ctrl+Shift+Space")},
                                {"startPause", std::string("Ctrl+Shift+P")}};
    // Each pair is a topic and a passage that must appear word for word once the shortcuts are
    // filled in. The rest of the article may change freely.
    const std::vector<std::pair<std::string, std::string>> quoted = {
        {"parking",
         "When a thought pops up mid-block, press Ctrl+Shift+Space from any app (or C inside "
         "Quillmoth). Type it and press Enter. It lands in the Parking lot and you're back to "
         "work."},
        {"shortcuts",
         "These work anywhere in the app (not while you're typing). The two global ones also "
         "work from other apps. Change them in Settings → Shortcuts."},
        {"hotkeyConflict",
         "If Ctrl+Shift+Space or Ctrl+Shift+P does nothing from other apps, another app probably "
         "owns that combination. Pick a different one in Settings → Shortcuts, for example "
         "CommandOrControl+Shift+K."},
        {"habits", "\"After a work block, I will go for a 10-minute walk.\""},
        {"tiny", "\"Never miss twice\""},
        {"starter", "Settings → Timer → \"Just a few minutes\" length"},
    };
    for (const auto& [topic, sentence] : quoted) {
        EXPECT_NE(tr("help.topics." + topic + ".body", keys).find(sentence), std::string::npos)
            << topic;
    }
    // The article must end with the very text that Settings shows, so a change to settings.honesty
    // has to be repeated in this body.
    EXPECT_TRUE(tr("help.topics.what.body").ends_with(tr("settings.honesty")));
    EXPECT_EQ(tr("help.topics.installWindows.summary"),
              "If Windows shows \"Windows protected your PC\", click More info, then Run anyway.");
}

TEST(CatalogueContents, StarterLibraryReadsAsAHabitSentence) {
    // The anchor and the full version are pieces of a sentence, not sentences of their own, and
    // are put into the frame of habits.sentence. A final full stop or a capital in the action
    // would show up in the middle or at the end of the result.
    EXPECT_EQ(tr("habits.sentence", {{"anchor", tr("library.spiritual.anchor")},
                                     {"action", tr("library.spiritual.full")}}),
              "After dinner, I will spend 15 minutes in spiritual study.");
    // The tiny version is a piece of a sentence as well: it starts in lower case and has no full
    // stop.
    EXPECT_EQ(tr("library.eyes.tiny"), "look out of the window for 20 seconds");
}
