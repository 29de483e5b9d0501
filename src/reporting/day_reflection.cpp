/*
 * Trims the reflection once, before the transaction, so the stored line and the returned one are
 * identical; blank input stores an empty line.
 */
#include "reporting/day_reflection.h"

#include "model/unicode_text.h"
#include "storage/transaction.h"

namespace qm {

std::string reflectOnPastDay(const Repositories& repos, const std::string& planId,
                             const std::string& text) {
    std::string line = trimBlanks(text);
    inTransaction(repos.connection(), [&] {
        repos.dayPlans.setReflection(planId, line);
        repos.events.append("day_reflected", {{"planId", planId}});
    });
    return line;
}

} // namespace qm
