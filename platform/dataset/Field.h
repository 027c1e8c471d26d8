#pragma once
// The field: one column of a dataset seen through its current record, with
// conversions between the stored value and the types and texts callers use.
// Typed subclasses (Fields.h) give each data type its own rules; the suite's field
// classes derive from those and override GetText/SetText.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/Component.h"
#include "platform/dataset/FieldType.h"
#include "platform/dataset/RecordStore.h"
#include "platform/dataset/Variant.h"

namespace platform {

class TDataSet;

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TField : public TComponent {
public:
    PLATFORM_COMPONENT_CLASS(TField, TComponent)

    TField(TComponent* owner, TFieldType type);
    ~TField() override;  // leaves its dataset

    // ---- place in a dataset
    TDataSet* DataSet() const { return dataSet_; }
    // Joins the dataset's field list (which must be closed); nullptr leaves it.
    void SetDataSet(TDataSet* dataSet);
    int Index() const;  // position in the dataset's field list, -1 without dataset
    void SetIndex(int index);
    // 1-based column of a data field in an open dataset, 0 otherwise.
    int FieldNo() const { return fieldNo_; }

    // ---- description
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string name) { fieldName_ = std::move(name); }
    TFieldType DataType() const { return dataType_; }
    TFieldKind FieldKind() const { return fieldKind_; }
    void SetFieldKind(TFieldKind kind) { fieldKind_ = kind; }
    bool Calculated() const { return fieldKind_ == fkCalculated || fieldKind_ == fkInternalCalc; }
    bool Lookup() const { return fieldKind_ == fkLookup; }
    bool IsBlob() const { return IsBlobType(dataType_); }

    // The label falls back to the field name.
    const std::string& DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(std::string label) { displayLabel_ = std::move(label); }
    const std::string& DisplayName() const { return DisplayLabel(); }

    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    bool Required() const { return required_; }
    void SetRequired(bool v) { required_ = v; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }
    int DisplayWidth() const { return displayWidth_ ? displayWidth_ : size_; }
    void SetDisplayWidth(int w) { displayWidth_ = w; }
    const std::string& DefaultExpression() const { return defaultExpression_; }
    void SetDefaultExpression(std::string e) { defaultExpression_ = std::move(e); }
    const std::string& Origin() const { return origin_; }
    void SetOrigin(std::string o) { origin_ = std::move(o); }
    // Format strings (TextFormat.h) of numeric and date-time fields.
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string f) { displayFormat_ = std::move(f); }
    const std::string& EditFormat() const { return editFormat_; }
    void SetEditFormat(std::string f) { editFormat_ = std::move(f); }

    // ---- lookup fields: KeyFields of this dataset matched against LookupKeyFields
    // of LookupDataSet give LookupResultField.
    std::string KeyFields, LookupKeyFields, LookupResultField;
    TDataSet* LookupDataSet() const { return lookupDataSet_; }
    void SetLookupDataSet(TDataSet* dataSet);

    // ---- value of the current record. Reading needs an open dataset (else
    // EDatabaseError); with no current record the value is NULL.
    bool IsNull() const;
    void Clear() { SetData(TVariant::Null()); }

    virtual std::string AsString() const;
    virtual void SetAsString(std::string_view value);
    virtual std::int32_t AsInteger() const;
    virtual void SetAsInteger(std::int32_t value);
    virtual std::int64_t AsLargeInt() const;
    virtual void SetAsLargeInt(std::int64_t value);
    virtual double AsFloat() const;
    virtual void SetAsFloat(double value);
    virtual Currency AsCurrency() const;
    virtual void SetAsCurrency(Currency value);
    virtual TDateTime AsDateTime() const;
    virtual void SetAsDateTime(TDateTime value);
    virtual bool AsBoolean() const;
    virtual void SetAsBoolean(bool value);
    virtual TVariant AsVariant() const;
    virtual void SetAsVariant(const TVariant& value);
    TVariant Value() const { return AsVariant(); }
    void SetValue(const TVariant& value) { SetAsVariant(value); }

    // The value before the current edit (the dataset decides what that is).
    virtual TVariant OldValue() const;

    // Texts: OnGetText when assigned, else GetText; setting: OnSetText, else SetText.
    std::string DisplayText() const;
    std::string Text() const;  // the edit text
    void SetEditText(std::string_view text);

    bool CanModify() const;
    // Asks the dataset's observers to put the focus on this field.
    void FocusControl();

    // ---- hooks
    std::function<void(TField& sender, std::string& text, bool displayText)> OnGetText;
    std::function<void(TField& sender, std::string_view text)> OnSetText;
    std::function<void(TField& sender)> OnChange;
    // Runs with the new value in place; an exception restores the old value.
    std::function<void(TField& sender)> OnValidate;

protected:
    virtual std::string GetText(bool displayText) const;
    virtual void SetText(std::string_view text);
    void Notification(TComponent* component, TOperation operation) override;

    // Hands a value to the dataset (which checks the state and stores it).
    void SetData(const TVariant& value);
    // The record the value is read from, and the column within it; an invalid view
    // when there is no record.
    RowView ReadRow() const;
    // The same without the dataset's read hook (which may fetch missing data).
    RowView PeekRow() const;
    int Column() const { return column_; }
    // The row and column, or false for a NULL value.
    bool ReadCell(RowView& row) const;

    void SetDataType(TFieldType type) { dataType_ = type; }
    [[noreturn]] void AccessError(const char* typeName) const;

private:
    friend class TDataSet;
    void Validate();
    void Change();

    TDataSet* dataSet_ = nullptr;
    TDataSet* lookupDataSet_ = nullptr;
    std::string fieldName_, displayLabel_, defaultExpression_, origin_, displayFormat_, editFormat_;
    TFieldType dataType_;
    TFieldKind fieldKind_ = fkData;
    TAlignment alignment_ = taLeftJustify;
    int size_ = 0, displayWidth_ = 0;
    int fieldNo_ = 0, column_ = -1;
    bool required_ = false, readOnly_ = false, visible_ = true;
};

}  // namespace platform
