/*
 * Repeats a caller's save for six kinds of failure, raising the number of the failing call until a
 * run ends without reaching it, and words each fault for test messages.
 */
#include "tests/faults/EveryFault.h"

std::string Fault::describe() const {
    // Indexed by the value of the operation, so the order must follow the enum.
    static const char* const names[] = {"none", "create", "write", "close", "remove", "rename"};
    std::string text =
        "call " + std::to_string(number) + " of " + names[static_cast<int>(operation)] + " fails";
    if (operation == FailingFileSystem::Operation::WRITE)
        text += write_gives_error ? " (nothing written)" : " (half written)";
    return text;
}

int for_every_fault(FileSystem& files,
                    const std::function<void(FailingFileSystem&, const Fault&)>& run) {
    using Op = FailingFileSystem::Operation;
    const Fault kinds[] = {
        {Op::CREATE, 0, false}, {Op::WRITE, 0, false},  {Op::WRITE, 0, true},
        {Op::CLOSE, 0, false},  {Op::REMOVE, 0, false}, {Op::RENAME, 0, false},
    };
    int injected = 0;
    for (Fault fault : kinds) {
        for (fault.number = 1; fault.number < 10000; ++fault.number) {
            // New for each run, so the call count and the injected flag start afresh.
            FailingFileSystem failing(files);
            failing.fail_operation = fault.operation;
            failing.fail_number = fault.number;
            failing.failed_write_writes_nothing = fault.write_gives_error;
            run(failing, fault);
            // A save with three creates is run four times for CREATE; the fourth injects nothing
            // and is not counted.
            if (!failing.injected) break;
            ++injected;
        }
    }
    return injected;
}
