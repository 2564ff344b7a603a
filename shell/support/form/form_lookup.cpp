/*
 * Works a code through the lookup file's single record buffer: a read or a pick request replaces
 * the record held there, and a pick's code is taken back out of it.
 */
#include "shell/support/form/form_lookup.h"

namespace vlm {

FormLookup::FormLookup(LookupSpec spec, FileHandle& file, int key)
    : spec_(std::move(spec))
    , file_(&file)
    , key_(key)
    , codeField_(file.decl().keys[static_cast<std::size_t>(key)].parts[0].field)
{
}

Status FormLookup::read(const FieldValue& code) const
{
    file_->clearRecord();
    file_->setField(codeField_, code);
    Status found = file_->get(key_);
    if (!found)
        file_->clearRecord();
    return found;
}

CallRequest FormLookup::pickRequest(const FieldValue& code) const
{
    file_->clearRecord();
    file_->setField(codeField_, code);
    // A lookup built by handing() sends the form's record here, so the code set above does not
    // travel with the request.
    return request_();
}

std::optional<FieldValue> FormLookup::take(const CallAnswer& answer) const
{
    if (!answer.completed() || !take_(answer))
        return std::nullopt;
    return file_->field(codeField_);
}

} // namespace vlm
