#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DataConvertController.h"

#include <string>

namespace tabvane {

class TConvertMiscOptions;
class TConvertRowsSelectOptions;
class UIServices;

// "Convert Rows " ("All" or "Part") with the rows to convert and the rows
// to skip, shown for any choice but "All".
class TConvertRowsSelectView : public TDataConvertView {
public:
    TConvertRowsSelectView(TChoiceControl& rowsType, TNumberControl& loadRows, TNumberControl& skipRows,
                           TLabelControl& skipRowsLabel);

    // Chooses the entry equal to the type (letter case ignored; "All" for
    // an empty or unknown type, which converts every row).
    void SelectRowsType(const std::string& rowsType);
    std::string RowsType() const { return rowsType_.Text(); }
    int LoadRows() const { return loadRows_.Value(); }
    void SetLoadRows(int rows) { loadRows_.SetValue(rows); }
    int SkipRows() const { return skipRows_.Value(); }
    void SetSkipRows(int rows) { skipRows_.SetValue(rows); }

private:
    void ShowRowControls();

    TChoiceControl& rowsType_;
    TNumberControl& loadRows_;
    TNumberControl& skipRows_;
    TLabelControl& skipRowsLabel_;
};

// Copies the rows selection (LoadRowsType, LoadRows, SkipRows) into the
// group and back; "All" stores LoadRows 0.
class TConvertRowsSelectController : public TDataConvertController {
public:
    static constexpr const char* kClassName = wizard_parts::kConvertRowsSelectController;
    std::string ClassName() const override { return kClassName; }

    void CreateView() override;
    void ModelToView() override;
    void ViewToModel() override;
    TConvertRowsSelectView& RowsView() const;
    TConvertRowsSelectOptions& RowsModel() const;
};

// "Errors to allow", "Tables at once" (on the page that has it) and "Log
// File". The log file is chosen in a file dialog only; it starts as the
// application-data folder's "yyyymmdd.log" of today. A name that cannot be
// created or written is refused at once: "Can not create log file
// "<name>": <reason>, please select another file.", and the name is
// emptied. An existing file is not changed.
class TConvertMiscView : public TDataConvertView {
public:
    // parallelItems and browse may be none. Everything is borrowed.
    TConvertMiscView(TNumberControl& errorsToAllow, TNumberControl* parallelItems, TTextControl& logFile,
                     TButtonControl* browse, UIServices& services);

    int ErrorsToAllow() const { return errorsToAllow_.Value(); }
    void SetErrorsToAllow(int count) { errorsToAllow_.SetValue(count); }
    bool HasParallelItems() const { return parallelItems_ != nullptr; }
    // Tables at once (HasParallelItems only).
    int ParallelItems() const { return parallelItems_->Value(); }
    void SetParallelItems(int count) { parallelItems_->SetValue(count); }
    std::string LogFile() const { return logFile_.Text(); }
    void SetLogFile(const std::string& name);
    // The file dialog; a chosen name is set.
    void ChooseLogFile();

private:
    TNumberControl& errorsToAllow_;
    TNumberControl* parallelItems_;
    TTextControl& logFile_;
    UIServices& services_;
};

// Copies the miscellaneous options (ErrorsToAllow, ParallelItems, LogFile)
// into the group and back. "Tables at once" shows the session's own count,
// else config.ini's; a session without a count of its own gets one only
// when the field is set to another than config.ini's, so that a session
// file without the key, opened and left alone, stays as it was.
class TConvertMiscController : public TDataConvertController {
public:
    static constexpr const char* kClassName = wizard_parts::kConvertMiscController;
    std::string ClassName() const override { return kClassName; }

    void CreateView() override;
    void ModelToView() override;
    void ViewToModel() override;
    TConvertMiscView& MiscView() const;
    TConvertMiscOptions& MiscModel() const;
};

}  // namespace tabvane
