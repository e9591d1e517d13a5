#include "backend/WireRules.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace tamrik {

void WireRules::FillRequiredNumbers(google::protobuf::Message& message) {
    using google::protobuf::FieldDescriptor;
    const google::protobuf::Descriptor* d = message.GetDescriptor();
    const google::protobuf::Reflection* r = message.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        if (f->is_repeated()) {
            if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
                for (int k = 0; k < r->FieldSize(message, f); ++k) FillRequiredNumbers(*r->MutableRepeatedMessage(&message, f, k));
            continue;
        }
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                if (!r->HasField(message, f)) r->SetInt32(&message, f, 0);
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                if (!r->HasField(message, f)) r->SetInt64(&message, f, 0);
                break;
            case FieldDescriptor::CPPTYPE_MESSAGE:
                if (r->HasField(message, f)) FillRequiredNumbers(*r->MutableMessage(&message, f));
                break;
            default: break;
        }
    }
}

}  // namespace tamrik
