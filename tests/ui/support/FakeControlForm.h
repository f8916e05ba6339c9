#pragma once

#include "platform/Error.h"
#include "ui/support/FakeControls.h"
#include "ui/support/FakeGrids.h"
#include "uilogic/wizard/ControlForm.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace tabvane::test {

// A page of fake controls: each control a package asks for is made, a fake
// of its kind, and kept under its name for the test to play the user on
// (Control<FakeChoice>("cbbSourceTable")). A name listed as missing is not
// on the page: asked for as required it fails as on a real page, as
// optional it is absent. The controls belong to the package that asked for
// them; the form only points at them, so reach them while it lives.
class FakeControlForm : public TControlForm {
public:
    explicit FakeControlForm(std::string pageName = "FakePage", std::set<std::string> missing = {})
        : pageName_(std::move(pageName)), missing_(std::move(missing)) {}

    // The control made under that name, as the fake the test expects.
    template <typename Fake>
    Fake& Control(const std::string& name) const {
        auto found = made_.find(name);
        if (found == made_.end()) throw Error("No control '" + name + "' was asked for on " + pageName_);
        return dynamic_cast<Fake&>(*found->second);
    }
    bool Has(const std::string& name) const { return made_.count(name) > 0; }

    std::unique_ptr<TLabelControl> Label(const char* name, bool required) override {
        return Make<FakeLabel>(name, required);
    }
    std::unique_ptr<TButtonControl> Button(const char* name, bool required) override {
        return Make<FakeButton>(name, required);
    }
    std::unique_ptr<TCheckControl> Check(const char* name, bool required) override {
        return Make<FakeCheck>(name, required);
    }
    std::unique_ptr<TChoiceControl> Choice(const char* name, bool required) override {
        return Make<FakeChoice>(name, required);
    }
    std::unique_ptr<TChoiceControl> RadioChoice(const char* name, bool required) override {
        return Make<FakeChoice>(name, required);
    }
    std::unique_ptr<TTextControl> LineText(const char* name, bool required) override {
        return Make<FakeText>(name, required);
    }
    std::unique_ptr<TTextControl> SqlText(const char* name, bool required) override {
        return Make<FakeText>(name, required);
    }
    std::unique_ptr<TNumberControl> Number(const char* name, bool required) override {
        return Make<FakeNumber>(name, required);
    }
    std::unique_ptr<TLinesControl> Lines(const char* name, bool required) override {
        return Make<FakeLines>(name, required);
    }
    std::unique_ptr<TProgressBarControl> ProgressBar(const char* name, bool required) override {
        return Make<FakeProgressBar>(name, required);
    }
    std::unique_ptr<TGridControl> Grid(const char* name, bool required) override {
        return Make<FakeGrid>(name, required);
    }
    std::unique_ptr<TItemGridControl> ItemGrid(const char* name, bool required) override {
        return Make<FakeItemGrid>(name, required);
    }
    std::unique_ptr<TFieldMapGrid> FieldMapGrid(const char* name, bool required) override {
        return Make<FakeFieldMapGrid>(name, required);
    }
    std::unique_ptr<TControl> Plain(const char* name, bool required) override {
        return Make<FakeControl>(name, required);
    }

private:
    template <typename Fake>
    std::unique_ptr<Fake> Make(const char* name, bool required) {
        if (missing_.count(name)) {
            if (required) throw Error(std::string("Can not find '") + name + "' in '" + pageName_ + "'");
            return nullptr;
        }
        auto fake = std::make_unique<Fake>();
        made_[name] = fake.get();
        return fake;
    }

    std::string pageName_;
    std::set<std::string> missing_;
    std::map<std::string, TControl*> made_;
};

}  // namespace tabvane::test
