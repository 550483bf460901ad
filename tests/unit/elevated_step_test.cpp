/*
 * Follows a step to an elevated copy and back: the arguments name at most one step, the step runs
 * on a machine of fakes, and its outcome returns as an exit code. The first test takes argument
 * lists through recognition, parsing and the run itself. The second turns outcomes into codes and
 * back, and the third spoils a machine and reads the failure from the code. A case that runs a
 * step builds its own machine, so it sees nothing that another case left.
 */
#include "shell/elevated_step.h"

#include <gtest/gtest.h>

#include "test_machine.h"

namespace zv {
namespace {

TEST(ElevatedStep, OnlyOneFixedArgumentRunsAStepAndAnythingElseDoesNothing) {
    const std::string install = ElevatedStepArgument({InstallationStep::Install, InstallScope::Machine});
    const std::string remove = ElevatedStepArgument({InstallationStep::Remove, InstallScope::Machine});
    const std::string userInstall = ElevatedStepArgument({InstallationStep::Install, InstallScope::User});
    constexpr ElevatedStep kInstall{InstallationStep::Install, InstallScope::Machine};
    struct Case {
        std::vector<std::string> arguments;
        // Says whether the arguments mark an elevated copy, apart from whether they name a step. A
        // first argument with the prefix is enough, even with a wrong ending or a second argument
        // after it; the step's argument behind "-u" is not.
        bool elevatedRun;
        std::optional<ElevatedStep> step;
        bool runs = true;  // when a step is named: the copy acts on it
    } cases[] = {
        {{install}, true, kInstall},
        {{remove}, true, ElevatedStep{InstallationStep::Remove, InstallScope::Machine}},
        // Named, and refused: an elevated copy may run as another account than the user's.
        {{userInstall}, true, ElevatedStep{InstallationStep::Install, InstallScope::User}, false},
        {{std::string(kElevatedStepPrefix) + "installer"}, true, std::nullopt},
        {{install, "C:\\autre"}, true, std::nullopt},
        {{remove, remove}, true, std::nullopt},
        {{std::string(kElevatedStepPrefix) + "tout"}, true, std::nullopt},
        {{std::string(kElevatedStepPrefix)}, true, std::nullopt},
        {{install + "x"}, true, std::nullopt},
        {{"-u", install}, false, std::nullopt},
        {{"C:\\dossier."}, false, std::nullopt},
        {{}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string what = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(IsElevatedStepRun(c.arguments), c.elevatedRun) << what;
        EXPECT_EQ(ElevatedStepOf(c.arguments), c.step) << what;

        test::TestMachine m;
        // Installed beforehand, so that a removal has keys to take and a refused step can be seen
        // to have left them.
        m.Install();
        // The parsed result goes in as it is, empty or not: RunElevatedStep itself has to refuse
        // an empty one.
        const std::uint32_t code = m.steps.RunElevatedStep(ElevatedStepOf(c.arguments));
        if (!c.step || !c.runs) {
            EXPECT_EQ(code, kRefusedStepExitCode) << what;
            EXPECT_EQ(OutcomeOfExitCode(code), StepOutcome::Impossible) << what;
            EXPECT_TRUE(m.Registered()) << what << ": nothing done";
        } else {
            EXPECT_EQ(OutcomeOfExitCode(code), StepOutcome::Done) << what;
            EXPECT_EQ(m.Registered(), c.step->step == InstallationStep::Install) << what;
        }
        EXPECT_TRUE(m.dialogs.shown.empty()) << what << ": the elevated copy shows nothing";
        EXPECT_TRUE(m.user.AllKeys().empty()) << what << ": nor touches the user's keys";
    }
}

TEST(ElevatedStep, EveryOutcomeTravelsInTheExitCodeAndStrangeCodesMeanImpossible) {
    // Only the outcomes that a copy reports by a code of their own. Declined and Impossible come
    // from the status of the run below, or from a code that is none of these.
    for (StepOutcome outcome :
         {StepOutcome::Done, StepOutcome::CopyFailed, StepOutcome::RegistryTrouble, StepOutcome::RemovalFailed}) {
        EXPECT_EQ(OutcomeOfExitCode(ExitCodeFor(outcome)), outcome);
        EXPECT_EQ(OutcomeOf({ElevatedRun::Status::Ended, ExitCodeFor(outcome)}), outcome);
    }
    // Zero is among them: a copy that merely ends with the usual success code has not said that
    // its step was done.
    for (std::uint32_t code : {0u, 1u, 99u, 0xC0000005u, 0xFFFFFFFFu, kRefusedStepExitCode})
        EXPECT_EQ(OutcomeOfExitCode(code), StepOutcome::Impossible) << code;
    // No exit code is given here, since no copy ran to return one; the status alone decides.
    EXPECT_EQ(OutcomeOf({ElevatedRun::Status::Declined}), StepOutcome::Declined) << "no to Windows' prompt";
    EXPECT_EQ(OutcomeOf({ElevatedRun::Status::NotStarted}), StepOutcome::Impossible);
}

TEST(ElevatedStep, TheStepsOutcomesAsTheElevatedCopyReportsThem) {
    struct Case {
        const char* what;
        std::function<void(test::TestMachine&)> spoil;
        InstallationStep step;
        StepOutcome outcome;
    } cases[] = {
        {"copy refused", [](test::TestMachine& m) { m.files.copyRefused = true; }, InstallationStep::Install,
         StepOutcome::CopyFailed},
        {"a copy cut short in place, its version record lost with its end",
         [](test::TestMachine& m) {
             // The beginning of "new build", already under the program's name when the step
             // starts. The step must not take the file for a finished copy just because it exists.
             m.files.files[test::kInstalledExe] = "new bu";
             m.files.foreignFiles.insert(test::kInstalledExe);
         },
         InstallationStep::Install, StepOutcome::CopyFailed},
        {"registry refused",
         [](test::TestMachine& m) {
             // Refuse makes the key as well, so the step finds it there, and the memory registry
             // makes no key below one that refuses full access.
             m.machine.Refuse("Software\\Classes\\Directory", test::MemoryRegistry::Refusal::FullAccess);
         },
         InstallationStep::Install, StepOutcome::RegistryTrouble},
        {"a verb that stays",
         [](test::TestMachine& m) {
             // Installed first, so that the removal meets a complete set of keys of which one will
             // not go.
             m.Install();
             m.machine.Refuse("Software\\Classes\\Drive\\shell\\ZelVanor", test::MemoryRegistry::Refusal::Delete);
         },
         InstallationStep::Remove, StepOutcome::RemovalFailed},
    };
    for (const auto& c : cases) {
        test::TestMachine m;
        c.spoil(m);
        EXPECT_EQ(OutcomeOfExitCode(m.steps.RunElevatedStep(ElevatedStep{c.step, InstallScope::Machine})), c.outcome)
            << c.what;
    }
}

}  // namespace
}  // namespace zv
