#pragma once
// Base of everything that lives in a scene and can be destroyed. Every object owns a slot in a
// generation-checked handle table, so weak handles (Ref<T>) read as absent once it is gone.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects come from the engine's block heap: pools build instances mid-fight.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    const std::string& name() const { return sharedName_ ? sharedName_->text : name_; }
    // A copy goes into the name's own buffer, so renaming a reused object allocates nothing.
    // A shared name given again stays shared.
    void SetName(const std::string& name) {
        if (sharedName_ && sharedName_->text == name) return;
        DropSharedName();
        name_ = name;
    }
    void SetName(std::string&& name) {
        if (sharedName_ && sharedName_->text == name) return;
        DropSharedName();
        name_ = std::move(name);
    }
    // Takes other's name. A name too long to lie inside the string is shared between the two
    // instead of copied, so a pool's instances named after their template share one text.
    void ShareName(Object& other);
    // Makes the shared text of a long name now (a template does, as it is built), so that the
    // first object to take it later copies nothing.
    void PrepareNameToShare();
    int GetInstanceID() const { return instanceId_; }

    uint32_t handleIndex() const { return handleIndex_; }
    uint32_t handleGeneration() const { return handleGeneration_; }

    // True between the Destroy request and the actual removal at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    // A long name read by several objects; the last one to let go frees it.
    struct SharedName {
        std::string text;
        int holders;
    };
    void DropSharedName() noexcept;

    std::string name_;
    SharedName* sharedName_ = nullptr;
    friend class Engine;
    friend class GameObject;
    int instanceId_;
    uint32_t handleIndex_;
    uint32_t handleGeneration_;
    bool destroyRequested_ = false;
};

// The handle table: index 0 is never used, so a default handle is always absent.
// One slot of the handle table.
struct HandleSlot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
};

class HandleTable {
public:
    // Inline: every weak handle read goes through it, many thousand times a frame.
    static Object* Resolve(uint32_t index, uint32_t generation) {
        if (index == 0 || index >= count_) return nullptr;
        const HandleSlot& s = slots_[index];
        return s.generation == generation ? s.ptr : nullptr;
    }
    static size_t LiveCount();
    // True when obj points at a live object. Never reads through obj, so a stale pointer may be asked
    // about. Kept only with ROWFALL_CHECKS; without it every non-null pointer reads as live.
    static bool IsLive(const Object* obj);

private:
    friend class Object;
    static void Register(Object* obj, uint32_t& index, uint32_t& generation);
    static void Unregister(uint32_t index);
    // The table's slots as of its last change.
    static inline const HandleSlot* slots_ = nullptr;
    static inline size_t count_ = 0;
};

}  // namespace engine
