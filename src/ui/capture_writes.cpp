/*
 * Picks the projects offered as chips and stores one captured text. A saved capture writes its row
 * and its event in one transaction, so a throw from either leaves neither behind.
 */
#include "ui/capture_writes.h"

#include "model/unicode_text.h"
#include "storage/transaction.h"

namespace qm {

std::vector<Project> captureChips(const std::vector<Project>& projects) {
    std::vector<Project> chips;
    for (const Project& project : projects) {
        // Input order decides who gets a place, since later matches are dropped once the limit is
        // reached.
        if (chips.size() == captureChipLimit) {
            break;
        }
        if (project.status == "active" && !project.deletedAt) {
            chips.push_back(project);
        }
    }
    return chips;
}

CaptureOutcome writeCapture(const Repositories& repos, const CaptureRequest& request) {
    const std::string text = trimBlanks(request.text);
    // Returns before the transaction begins, so blank text takes no write lock.
    if (text.empty()) {
        return CaptureOutcome::blank;
    }
    return inTransaction(repos.connection(), [&] {
        if (request.asTask) {
            NewTask input;
            input.title = text;
            input.urgency = "today";
            input.size = "quick";
            // Created first because the event records the id, urgency and size of the returned
            // task.
            const Task task = repos.tasks.create(input);
            repos.events.append("task_created", {{"taskId", task.id},
                                                 {"urgency", task.urgency},
                                                 {"size", task.size},
                                                 {"due", false},
                                                 {"captured", true}});
            return CaptureOutcome::taskAdded;
        }
        const ParkingItem item = repos.parking.create(text, request.projectId);
        // tagged records whether a project was given, not which one.
        repos.events.append("parking_captured",
                            {{"itemId", item.id}, {"tagged", request.projectId.has_value()}});
        return CaptureOutcome::parked;
    });
}

} // namespace qm
