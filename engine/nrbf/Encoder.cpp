/*
 * Places finished records in the graph and hands back references to them, so a codec can put the
 * result straight into the parent's values. Ids are reserved by the caller beforehand, and Finish
 * ends the work by giving the graph away.
 */
#include "engine/nrbf/Encoder.h"

#include <utility>

namespace engine::nrbf {

Value Encoder::PutClass(ObjectId id, std::shared_ptr<const ClassInfo> info, Values values, bool valueType) {
    graph_.Add(Object{id, ClassObject{std::move(info), std::move(values), valueType}});
    return Value::Reference(id);
}

Value Encoder::PutClass(ObjectId id, std::shared_ptr<const ClassInfo> info,
                        std::initializer_list<Value> values, bool valueType) {
    Values own = NewValues();
    // Elements of an initializer list are const, so they are copied into the arena's vector here.
    own.assign(values);
    return PutClass(id, std::move(info), std::move(own), valueType);
}

Value Encoder::PutArray(ObjectId id, ArrayObject array) {
    graph_.Add(Object{id, std::move(array)});
    return Value::Reference(id);
}

Value Encoder::PutString(ObjectId id, std::string text) {
    graph_.Add(Object{id, StringObject{std::move(text)}});
    return Value::Reference(id);
}

ObjectId Encoder::FindShared(const void* address) const {
    auto it = shared_.find(address);
    return it == shared_.end() ? 0 : it->second;
}

ObjectId Encoder::FindSingleton(const std::string& key) const {
    // Looks up the address, not the text: an equal string stored elsewhere is another key.
    auto it = singletons_.find(&key);
    return it == singletons_.end() ? 0 : it->second;
}

Graph Encoder::Finish(ObjectId root) {
    graph_.root = root;
    return std::move(graph_);
}

}  // namespace engine::nrbf
