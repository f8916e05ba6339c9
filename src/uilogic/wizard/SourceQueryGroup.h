#pragma once

#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DataConvertController.h"

#include <string>

namespace tabvane {

class TSourceQueryOptions;
class UIServices;

// The query group of a page: the "Query" editor and, when the page has it,
// "Show Data", whose click is the group's change notice (editing the text
// alone is not: the query reaches its model when "Show Data" is pressed or
// the whole session is saved from the pages).
class TSourceQueryView : public TDataConvertView {
public:
    // showData may be none. Controls and services are borrowed.
    TSourceQueryView(TTextControl& editor, TButtonControl* showData, UIServices& services);

    std::string Sql() const { return editor_.Text(); }
    void SetSql(const std::string& sql) { editor_.SetText(sql); }
    // "Please input query." when the trimmed query is empty.
    bool Validate() override;

private:
    TTextControl& editor_;
    UIServices& services_;
};

// Copies a query source's query model (Sql) into the editor and back.
class TSourceQueryController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TSourceQueryController";
    std::string ClassName() const override { return kClassName; }

    void CreateView() override;
    void ModelToView() override;
    void ViewToModel() override;
    TSourceQueryView& QueryView() const;
    TSourceQueryOptions& QueryModel() const;
};

}  // namespace tabvane
