// Host command arguments as the host receives them: every command decodes any
// JSON into a value or an error, and a decoded value encodes back to itself.

#include "fuzz_check.h"
#include "host/host_commands.h"

namespace {

// Answers saveTextFile before returning and ignores the other calls, so the loop below can check
// for an answer as soon as runHostCommand returns.
class Target : public qm::HostCommandTarget {
public:
    void scheduleAlarms(std::vector<qm::Alarm>) override {}
    void setTrayStatus(qm::TrayStatus) override {}
    void setCloseToTaskbar(bool) override {}
    void saveTextFile(qm::SaveTextFileArgs, qm::CommandDone done) override {
        done(qm::CommandResult::success(true));
    }
    void showMainWindow() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto args = qm::fuzz::asJson(data, size);
    if (args.is_discarded()) {
        return 0;
    }
    if (const auto alarms = qm::decodeScheduleAlarms(args)) {
        // Encoding the decoded list and decoding it again must give the same alarms. The optionals
        // are compared as they are, so a second decode that fails breaks the property too: an
        // empty optional never equals a filled one.
        const auto again = qm::decodeScheduleAlarms(qm::scheduleAlarmsArgs(*alarms.value));
        QM_FUZZ_CHECK(again.value == alarms.value, args.dump());
    } else {
        QM_FUZZ_CHECK(!alarms.error.empty(), args.dump());
    }
    if (const auto status = qm::decodeSetTrayStatus(args)) {
        const auto again = qm::decodeSetTrayStatus(qm::setTrayStatusArgs(*status.value));
        QM_FUZZ_CHECK(again.value == status.value, args.dump());
    }
    if (const auto enabled = qm::decodeSetCloseToTaskbar(args)) {
        QM_FUZZ_CHECK(
            qm::decodeSetCloseToTaskbar(qm::setCloseToTaskbarArgs(*enabled.value)).value ==
                enabled.value,
            args.dump());
    }
    if (const auto save = qm::decodeSaveTextFile(args)) {
        const auto again = qm::decodeSaveTextFile(
            qm::saveTextFileArgs(save.value->defaultName, save.value->contents));
        // The two members are compared one by one, so again has to be tested first: without a
        // value the dereferences after it would be undefined.
        QM_FUZZ_CHECK(again && again.value->defaultName == save.value->defaultName &&
                          again.value->contents == save.value->contents,
                      args.dump());
    }
    Target target;
    for (const char* name :
         {qm::command::scheduleAlarms, qm::command::setTrayStatus, qm::command::setCloseToTaskbar,
          qm::command::saveTextFile, qm::command::showMainWindow, "unknown_command"}) {
        // Reset for each command, so an answer to one cannot stand in for the next. The commands
        // share the same args, which suit few of them at once; a decoding failure and the unknown
        // name must still be answered.
        bool answered = false;
        qm::runHostCommand(target, name, args, [&](const qm::CommandResult&) { answered = true; });
        QM_FUZZ_CHECK(answered, std::string(name) + " " + args.dump());
    }
    return 0;
}
