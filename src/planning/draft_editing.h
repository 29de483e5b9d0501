#pragma once
// The plan editor's working list: a session's drafts the user reorders,
// removes and adds to before saving. Every edit that changes the order or the
// set of drafts lays the list out again, so starts and lengths stay honest.

#include "model/records.h"
#include "model/settings.h"
#include "model/time.h"
#include "planning/block_draft.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// A draft with an identity of its own, so that the screen can follow it while
// it moves about the list.
struct KeyedDraft {
    std::string key;
    BlockDraft draft;
    bool operator==(const KeyedDraft&) const = default;
};

using DraftList = std::vector<KeyedDraft>;

// Hands out keys that stay unique for the life of one editor.
class DraftKeys {
public:
    std::string next();

private:
    long long counter_ = 0;
};

DraftList withKeys(const std::vector<BlockDraft>& drafts, DraftKeys& keys);

// Where the layout starts and how short a work block may be cut.
struct DraftLayout {
    Instant now = 0;
    double minWorkMinutes = Settings{}.minWorkMinutes;
};

// Lays the drafts out from the later of now and their earliest start, with
// no session end, and sorts them by start. An empty list stays empty.
DraftList reflowDrafts(const DraftList& drafts, const DraftLayout& layout);

// Swaps a floating draft with its floating neighbour (-1 earlier, +1 later).
// Pinned drafts, unknown keys and steps past either end change nothing.
DraftList moveDraft(const DraftList& drafts, const std::string& key, int step,
                    const DraftLayout& layout);

DraftList removeDraft(const DraftList& drafts, const std::string& key, const DraftLayout& layout);

// Changes only that draft; nothing moves.
DraftList setDraftProject(const DraftList& drafts, const std::string& key,
                          const std::optional<std::string>& projectId);

// What the user asks to add: "work", "tasks" (quick tasks), "habit" or "break".
struct DraftAddition {
    std::string kind;
    std::optional<std::string> habitId;
};

// What adding needs from outside the list: lengths from the settings and
// energy, the habits, and the store's choice of transition and project.
// Unset lengths are the settings' own defaults.
struct AdditionContext {
    double workMinutes = Settings{}.blockMinutesMedium;
    double quickTasksMinutes = Settings{}.quickTasksMinutes;
    double breakMinutes = Settings{}.breakMinutes;
    std::vector<Habit> habits;
    // Given the habits already in the list.
    std::function<BlockDraft(const std::vector<std::string>& habitIdsInDraft)> nextTransition;
    // Given the project of every work draft in order (none included).
    std::function<std::optional<std::string>(
        const std::vector<std::optional<std::string>>& workProjects)>
        nextWorkProject;
};

// Appends the block, with a transition first when a work block would follow
// a work block, then lays the list out again.
DraftList addDraft(const DraftList& drafts, const DraftAddition& addition,
                   const AdditionContext& context, DraftKeys& keys, const DraftLayout& layout);

} // namespace qm
