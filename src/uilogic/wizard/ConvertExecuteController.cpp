/*
 * Runs a conversion session off the window thread. SetEnvironment makes the executor and points
 * both the outputer and the guarded poster at the window's Post. Execute checks both connections,
 * readies the output and starts the worker. The worker runs the executor, logs whatever escapes
 * it, and posts RunEnded back. RunEnded joins the worker, reports a stop and calls the caller's
 * finished handler. Stop only raises flags. The destructor stops any run and joins it.
 */
#include "uilogic/wizard/ConvertExecuteController.h"

#include "db/DBLogon.h"
#include "db/DBObjectFactory.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionExecutor.h"
#include "session/ConvertSessionObjectFactory.h"
#include "uilogic/wizard/EnvironmentPart.h"
#include "uilogic/wizard/ExecutePackages.h"

namespace tabvane {

TConvertSessionExecuteController::TConvertSessionExecuteController() = default;

TConvertSessionExecuteController::~TConvertSessionExecuteController() {
    try {
        if (worker_.joinable()) {
            // Stopping first keeps the join from waiting for a whole run; the try block covers a
            // join that throws.
            if (executor_) executor_->Stop();
            worker_.join();
        }
    } catch (...) {
        // A destructor reports nothing; the thread has ended either way.
    }
}

void TConvertSessionExecuteController::SetEnvironment(const TWizardEnvironment& environment) {
    TDataConvertController::SetEnvironment(environment);
    // The executor is made only once; a later SetEnvironment still updates the base class but
    // keeps it.
    if (executor_) return;
    std::unique_ptr<TSessionExecutor> executor = environment.factory.NewSessionExecutor("");
    auto* typed = dynamic_cast<TConvertSessionExecutor*>(executor.get());
    if (!typed) throw Error("The session executor of the factory is not a conversion session executor.");
    // Ownership passes to executor_ only after the cast succeeded; on a throw, the base pointer
    // still frees the object.
    executor.release();
    executor_.reset(typed);
    executor_->SetOutputer(outputer_);
    TWizardWindows& windows = environment.windows;
    const auto post = [&windows](std::function<void()> call) { windows.Post(std::move(call)); };
    outputer_.SetPoster(post);
    poster_.SetPoster(post);
}

TConvertSessionExecutor& TConvertSessionExecuteController::Executor() const {
    return PartOfEnvironment(executor_, kClassName);
}

void TConvertSessionExecuteController::CreateView() {
    TConvertExecuteUIPackage& package = BoundPackage<TConvertExecuteUIPackage>();
    outputer_.Bind(package.Bar(), package.Notify(), package.Output(), package.Percent(), package.Message());
}

bool TConvertSessionExecuteController::Execute(std::function<void()> finished) {
    // A call while a run is under way changes nothing.
    if (running_) return false;
    if (!session_) throw Error(std::string(kClassName) + " has no session to run.");
    const TSessionContext& context = Environment().factory.Context();
    // Either connection failing returns before any output or run state is touched.
    if (!context.SourceDB().GetLogon().EnsureConnected()) return false;
    if (!context.DestDB().GetLogon().EnsureConnected()) return false;
    outputer_.SetLogFile(session_->Misc().LogFile);
    outputer_.Clear();
    outputer_.Output("Converting...");
    Executor().SetSession(*session_);
    Executor().ClearStop();
    RunStarts(*session_);
    finished_ = std::move(finished);
    // Assigning to a joinable std::thread terminates the program, so any earlier thread is joined
    // first.
    if (worker_.joinable()) worker_.join();
    // Both flags are reset before the thread starts, so RunEnded sees this run's state.
    stopped_ = false;
    running_ = true;
    worker_ = std::thread([this] { RunSession(); });
    return true;
}

void TConvertSessionExecuteController::RunSession() {
    try {
        executor_->Execute();
    } catch (const std::exception& error) {
        // The executor reports what ends a run itself; what escapes it
        // (a log that cannot be written) is all that is left to say.
        GetGlobalLogger().Error(std::string("In TConvertSessionExecuteController.Execute, ") + error.what());
    } catch (...) {
        GetGlobalLogger().Error("In TConvertSessionExecuteController.Execute, an unknown error");
    }
    // Posted through poster_, so a RunEnded still waiting when the controller is destroyed is
    // dropped.
    poster_.Post([this] { RunEnded(); });
}

void TConvertSessionExecuteController::RunEnded() {
    if (worker_.joinable()) worker_.join();
    running_ = false;
    if (stopped_) RunStopped(executor_->TotalConverted(), executor_->TotalCommitted());
    // finished_ is cleared before the call, so finished can start a new Execute whose handler is
    // not wiped afterwards.
    const std::function<void()> finished = std::move(finished_);
    finished_ = nullptr;
    if (finished) finished();
}

void TConvertSessionExecuteController::RunStopped(int converted, int committed) {
    const std::string message = StoppedMessage(converted, committed);
    outputer_.Output(message);
    outputer_.Monitor().SetMessage(message);
}

void TConvertSessionExecuteController::Stop() {
    // stopped_ is raised only during a run; the executor's stop flag set here otherwise is cleared
    // by Execute's ClearStop.
    if (running_) stopped_ = true;
    Executor().Stop();
    Environment().windows.SetApplicationTitle("TabvaneConvert Stop");
}

void TConvertSessionExecuteController::StopAndWait() {
    // Without a thread there is nothing to stop or wait for.
    if (!worker_.joinable()) return;
    Executor().Stop();
    worker_.join();
}

}  // namespace tabvane
