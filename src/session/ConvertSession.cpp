/*
 * Owns a conversion session's six option models, with the item map bound to the source and
 * destination sets, and points the reused convertItem_ at one item at a time. The models are saved
 * to and loaded from one ini section in the fixed order that Models() gives, and two sessions are
 * compared model by model in that order. A copy is made by saving the models and loading them into
 * a new session that the factory makes under another context.
 */
#include "session/ConvertSession.h"

#include "log/Logger.h"
#include "platform/Files.h"
#include "platform/IniDocument.h"
#include "session/SessionObjectFactory.h"

namespace tabvane {

TConvertSession::TConvertSession(TSessionObjectFactory& factory, std::unique_ptr<TConvertTypeOptions> convertType,
                                 std::unique_ptr<TSourceSetOptions> sourceSet,
                                 std::unique_ptr<TDestSetOptions> destSet, std::unique_ptr<TItemMapOptions> itemMap)
    : factory_(factory),
      convertType_(std::move(convertType)),
      sourceSet_(std::move(sourceSet)),
      destSet_(std::move(destSet)),
      itemMap_(std::move(itemMap)),
      rowsSelect_(std::make_unique<TConvertRowsSelectOptions>()),
      misc_(std::make_unique<TConvertMiscOptions>()) {
    itemMap_->SetSourceSet(*sourceSet_);
    itemMap_->SetDestSet(*destSet_);
}

TConvertSession::~TConvertSession() = default;

std::vector<TDataConvertModel*> TConvertSession::Models() const {
    return {convertType_.get(), sourceSet_.get(), destSet_.get(), itemMap_.get(), rowsSelect_.get(), misc_.get()};
}

void TConvertSession::ConfigOne(int i) {
    // The item is selected first, so Source() and Dest() below give the options of item i.
    itemMap_->SelectItem(i);
    for (const TDataConvertModel* model : Models()) GetGlobalLogger().Debug(model->GetDescription());
    convertItem_.SourceOptions = &sourceSet_->Source();
    convertItem_.DestOptions = &destSet_->Dest();
    convertItem_.RowsSelectOptions = rowsSelect_.get();
    convertItem_.MiscOptions = misc_.get();
}

std::string TConvertSession::GetDescription() const {
    return "From : " + sourceSet_->GetSourceText() + "\r\n" + "To : " + destSet_->GetDestText();
}

void TConvertSession::SaveModels(IniDocument& document) const {
    IniSection section = document.Section(SectionName());
    for (const TDataConvertModel* model : Models()) model->SaveToFile(section);
}

void TConvertSession::LoadModels(IniDocument& document) {
    const IniSection section = document.Section(SectionName());
    // Every model is loaded before any AfterLoad runs, so each AfterLoad sees all models loaded.
    for (TDataConvertModel* model : Models()) model->LoadFromFile(section);
    for (TDataConvertModel* model : Models()) model->AfterLoad();
    // A session file without a convert type takes the one that the factory gives for the file's
    // extension.
    if (convertType_->ConvertType.empty()) {
        convertType_->ConvertType = factory_.ConvertTypeOfExtension(ExtractFileExt(document.Path()));
    }
}

bool TConvertSession::SameAs(const TTaskSession& other) const {
    const auto* session = dynamic_cast<const TConvertSession*>(&other);
    if (!session) return false;
    const auto mine = Models();
    const auto theirs = session->Models();
    if (mine.size() != theirs.size()) return false;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        // Sessions are equal only when each model equals the model at the same position in the
        // other session.
        if (!mine[i]->SameAs(*theirs[i])) return false;
    }
    return true;
}

bool TConvertSession::IsEmpty() const {
    // A session with a file name is never empty; without one, it is empty when it has no
    // destination text or no items.
    return FileName().empty() && (destSet_->GetDestText().empty() || itemMap_->ItemCount() == 0);
}

std::unique_ptr<TTaskSession> TConvertSession::NewSameKind() const {
    return factory_.NewSession(*convertType_->Copy());
}

std::unique_ptr<TConvertSession> TConvertSession::CopyWith(const TSessionContext& context) const {
    IniDocument document;
    SaveModels(document);
    // The factory makes models with its context: the other one while the
    // copy is made.
    const TSessionContext own = factory_.Context();
    factory_.SetContext(context);
    std::unique_ptr<TTaskSession> made;
    try {
        made = factory_.NewSession(*convertType_->Copy());
    } catch (...) {
        // The factory's own context is restored on the failure path here and on the success path
        // below, so the copy's models load under that context again.
        factory_.SetContext(own);
        throw;
    }
    factory_.SetContext(own);
    std::unique_ptr<TConvertSession> copy(static_cast<TConvertSession*>(made.release()));
    copy->LoadModels(document);
    return copy;
}

}  // namespace tabvane
