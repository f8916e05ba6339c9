#pragma once

#include "session/ConvertItem.h"
#include "session/ConvertType.h"
#include "session/DestSetOptions.h"
#include "session/ItemMapOptions.h"
#include "session/RowsAndMiscOptions.h"
#include "session/SessionContext.h"
#include "session/SourceSetOptions.h"
#include "session/TaskSession.h"

#include <memory>
#include <vector>

namespace tabvane {

class TSessionObjectFactory;

// Everything configured for one conversion: the convert type, the source
// set, the destination set, the item map, the rows selection and the
// miscellaneous options (the six models, owned, written to and read from
// the session file in that order), and the conversion item through which
// the engine converts the current item.
class TConvertSession : public TTaskSession {
public:
    // The factory (borrowed) made the sets and the item map for the
    // convert type; the item map is given both sets.
    TConvertSession(TSessionObjectFactory& factory, std::unique_ptr<TConvertTypeOptions> convertType,
                    std::unique_ptr<TSourceSetOptions> sourceSet, std::unique_ptr<TDestSetOptions> destSet,
                    std::unique_ptr<TItemMapOptions> itemMap);
    ~TConvertSession() override;

    TConvertTypeOptions& ConvertTypeOptions() { return *convertType_; }
    TSourceSetOptions& SourceSet() { return *sourceSet_; }
    TDestSetOptions& DestSet() { return *destSet_; }
    TItemMapOptions& ItemMap() { return *itemMap_; }
    TConvertRowsSelectOptions& RowsSelect() { return *rowsSelect_; }
    TConvertMiscOptions& Misc() { return *misc_; }
    TConvertItem& ConvertItem() { return convertItem_; }

    int ItemCount() const { return itemMap_->ItemCount(); }
    // Makes item i current in both sets, logs every model's description and
    // fills the conversion item.
    void ConfigOne(int i);
    bool ConvertsData() const { return destSet_->Dest().ConvertsData(); }
    void AfterConvertOne(int i) { itemMap_->AfterConvertItem(i); }
    // The current items' names (source, destination).
    std::string SourceItemName() const { return sourceSet_->Source().GetItemName(); }
    std::string DestItemName() const { return destSet_->Dest().GetItemName(); }

    // "From : " + the source set's text + CR LF + "To : " + the destination set's.
    std::string GetDescription() const override;
    void SaveModels(IniDocument& document) const override;
    // Every model the same as its counterpart, in order.
    bool SameAs(const TTaskSession& other) const override;
    // A new session that never counts an item or names no destination.
    bool IsEmpty() const override;
    std::unique_ptr<TTaskSession> NewSameKind() const override;
    // A session of the same kind and values whose models work with another
    // context (the connections of a second worker); its models are made
    // here, on the calling thread.
    std::unique_ptr<TConvertSession> CopyWith(const TSessionContext& context) const;

protected:
    // Every model reads its keys, then every model's AfterLoad runs; a
    // session whose ConvertType is still empty takes it from the file's
    // extension.
    void LoadModels(IniDocument& document) override;

private:
    std::vector<TDataConvertModel*> Models() const;

    TSessionObjectFactory& factory_;
    std::unique_ptr<TConvertTypeOptions> convertType_;
    std::unique_ptr<TSourceSetOptions> sourceSet_;
    std::unique_ptr<TDestSetOptions> destSet_;
    std::unique_ptr<TItemMapOptions> itemMap_;
    std::unique_ptr<TConvertRowsSelectOptions> rowsSelect_;
    std::unique_ptr<TConvertMiscOptions> misc_;
    TConvertItem convertItem_;
};

}  // namespace tabvane
