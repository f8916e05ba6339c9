#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/BatchOutputers.h"
#include "uilogic/wizard/ConvertExecuteController.h"
#include "uilogic/wizard/RunItemList.h"
#include "uilogic/wizard/RunPageLanes.h"

#include <memory>
#include <string>

namespace tabvane {

// Runs a several-item session from its run page: as the one-item run,
// and the items are followed by a batch outputer of the window thread
// (the item grid's when the package has one, else the second progress
// bar counting the session's items word) and by the page's list of the
// run's tables, to which the run's thread posts copies of its calls, in
// order.
//
// A Tables To Tables session whose count of tables at once (its own, else
// config.ini's) is more than 1 runs that many items at once when the page
// has the item grid and the list (TRunPageLanes): each running table's row
// of the list moves with it, the page's progress bar counts the tables
// done, and each table's lines reach the output and the log file together
// when it ends.
class TNItemConvertSessionExecuteController : public TConvertSessionExecuteController {
public:
    static constexpr const char* kClassName = wizard_parts::kNItemConvertSessionExecuteController;
    ~TNItemConvertSessionExecuteController() override;
    std::string ClassName() const override { return kClassName; }

    // The items word of the session's source type.
    void SetSession(TConvertSession& session) override;
    // Makes the batch outputer on the package's controls, hands it to the
    // executor, then binds the progress outputer.
    void CreateView() override;

    TBatchOutputer& BatchOutputer() const;
    // The list of the run's tables; none when the page has none.
    TRunItemList* RunItems() const { return runItems_.get(); }

protected:
    // Items at once or one after another, and the outputers to match.
    void RunStarts(TConvertSession& session) override;
    void RunStopped(int converted, int committed) override;

private:
    std::unique_ptr<TGridBatchOutputer> NewGridOutputer(TItemGridControl& grid) const;

    std::string itemsWord_;
    std::unique_ptr<TBatchOutputer> batchOutputer_;
    std::unique_ptr<TRunItemList> runItems_;
    std::unique_ptr<TBatchOutputerFan> fan_;
    std::unique_ptr<TRunPageLanes> lanes_;
    std::unique_ptr<TPostedBatchOutputer> posted_;  // after the outputers: it goes first
};

}  // namespace tabvane
