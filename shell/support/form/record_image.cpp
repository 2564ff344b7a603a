/*
 * Copies a form's record out of its store and back, one value per declared field. Position in the
 * copy is the field's index, so a copy fits only a store with the same declaration.
 */
#include "shell/support/form/record_image.h"

#include "shell/support/form/form_store.h"

namespace vlm {

RecordImage RecordImage::of(const FormStore& store)
{
    RecordImage image;
    const auto count = store.decl().fields.size();
    image.values_.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        image.values_.push_back(store.field(static_cast<int>(i)));
    return image;
}

void RecordImage::restoreInto(FormStore& store) const
{
    // An empty copy sets no field below, so this call alone blanks the buffer.
    store.clearRecord();
    for (std::size_t i = 0; i < values_.size(); ++i)
        store.setField(static_cast<int>(i), values_[i]);
}

FieldValue RecordImage::field(const FormStore& store, int index) const
{
    if (index >= 0 && static_cast<std::size_t>(index) < values_.size())
        return values_[static_cast<std::size_t>(index)];
    // The blank has the field's own type, so it can go straight into setField().
    switch (store.decl().fields[static_cast<std::size_t>(index)].type) {
    case FieldType::String:
    case FieldType::Memo:
        return std::string();
    case FieldType::Real:
        return 0.0;
    default:
        return std::int64_t { 0 };
    }
}

} // namespace vlm
