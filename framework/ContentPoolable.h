#pragma once
// The game's content manager: templates that carry a pooled live object come from a pool per
// template; any other template is copied plainly.
#include <memory>
#include <unordered_map>

#include "framework/Content.h"
#include "framework/ContentPool.h"
#include "framework/Item.h"

namespace Kestor::GameCore {

class ContentPoolable : public Content {
public:
    using Content::Content;
    using Content::Emit;

    engine::GameObject* Spawn(engine::GameObject* refContent) override;

    // The first template whose Item has this id; an id no template carries emits the first Item
    // template of the list.
    static Zarnet::Item* Emit(ItemID id);

    // The pool of a template, made on first use (absent for a non-pooled template).
    ContentPool* PoolOf(const engine::GameObject* templ) const;

private:
    BlockMap<uint64_t, std::shared_ptr<ContentPool>> pools_;
};

}  // namespace Kestor::GameCore
