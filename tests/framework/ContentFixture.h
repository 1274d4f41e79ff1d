/*
 * Lets content tests describe their templates in code and get a manager that serves them.
 * ItemTemplate wraps its setup in a builder and passes it to Template, which creates the prefab
 * and records it in the list that MakeManager hands to the new component.
 */
#pragma once
// A scene with a pooling content manager; templates are added before the manager is created.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/ContentPoolable.h"
#include "framework/Item.h"
#include "framework/Prefab.h"
#include "tests/engine/core/EngineFixture.h"

class ContentTest : public EngineTest {
protected:
    using Content = Kestor::GameCore::Content;
    using ContentPoolable = Kestor::GameCore::ContentPoolable;
    using Prefab = Kestor::GameCore::Prefab;

    // A template carrying an Item (and whatever extra sets up).
    template <class TItem = Zarnet::Item>
    engine::GameObject* ItemTemplate(const std::string& name, ItemID id,
                                     std::type_identity_t<std::function<void(TItem&)>> configure = {}) {
        // Captures copies, so the builder stays valid if it runs after this call has returned.
        // TItem is not deduced from configure, which lets callers pass a plain lambda.
        return Template(name, [id, configure](engine::GameObject& go) {
            auto* item = go.AddComponent<TItem>();
            item->id = id;
            // Runs after the id is set, so it may override it; an empty function is skipped.
            if (configure) configure(*item);
        });
    }
    engine::GameObject* Template(const std::string& name, Prefab::Builder builder) {
        engine::GameObject* t = Prefab::Create(name, std::move(builder));
        templates.emplace_back(t);
        return t;
    }
    ContentPoolable* MakeManager() {
        auto* go = engine::GameObject::Create("Content");
        return go->AddComponent<ContentPoolable>(templates);
    }

    std::vector<Content::Item> templates;
};
