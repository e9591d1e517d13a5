/*
 * Walks a message through protobuf reflection and gives its unset 32-bit and 64-bit integer fields
 * an explicit 0, then does the same in the nested messages. The field lists are worked out once
 * per message class and thread.
 */
#include "backend/WireRules.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <unordered_map>
#include <vector>

namespace tamrik {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

// The fields of one message class that the rule looks at, found once per class.
struct Plan {
    std::vector<const FieldDescriptor*> int32s, int64s, messages, repeatedMessages;
};

const Plan& PlanFor(const Descriptor* d) {
    // One cache per thread, so no lock is needed.
    thread_local std::unordered_map<const Descriptor*, Plan> plans;
    auto it = plans.find(d);
    if (it != plans.end()) return it->second;
    Plan p;
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        const bool message = f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (f->is_repeated()) {
            // Repeated numbers are left out, as they have no single unset value to fill.
            if (message) p.repeatedMessages.push_back(f);
        } else if (message) {
            p.messages.push_back(f);
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT32) {
            p.int32s.push_back(f);
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT64) {
            p.int64s.push_back(f);
        }
    }
    // The returned reference stays valid while nested calls add other classes, because
    // unordered_map does not move its elements when it grows.
    return plans.emplace(d, std::move(p)).first->second;
}

}  // namespace

void WireRules::FillRequiredNumbers(google::protobuf::Message& message) {
    const google::protobuf::Reflection* r = message.GetReflection();
    const Plan& plan = PlanFor(message.GetDescriptor());
    for (const FieldDescriptor* f : plan.int32s)
        if (!r->HasField(message, f)) r->SetInt32(&message, f, 0);
    for (const FieldDescriptor* f : plan.int64s)
        if (!r->HasField(message, f)) r->SetInt64(&message, f, 0);
    // Presence is tested first because MutableMessage would create an absent message and so put it
    // on the wire.
    for (const FieldDescriptor* f : plan.messages)
        if (r->HasField(message, f)) FillRequiredNumbers(*r->MutableMessage(&message, f));
    for (const FieldDescriptor* f : plan.repeatedMessages) {
        const int n = r->FieldSize(message, f);
        for (int k = 0; k < n; ++k) FillRequiredNumbers(*r->MutableRepeatedMessage(&message, f, k));
    }
}

}  // namespace tamrik
