#pragma once
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/static_resets.h"

class GameManager;
class ActionManager;

// One registry entry: a weak reference to a scene object or component, empty once it is destroyed.
// Entries are typed by their users (`Lazy::mainHud.As<MainHud>()`), so this registry needs none of the
// later layers' types.
class LazyEntry {
public:
    void Set(engine::Object* object) { ref_ = object; }
    void Clear() { ref_.reset(); }
    engine::Object* get() const { return ref_.get(); }
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(ref_.get());
    }
    explicit operator bool() const { return static_cast<bool>(ref_); }

private:
    engine::Ref<engine::Object> ref_;
};

// The running level's main objects; each entry is set by the object named, at its creation.
struct Lazy {
    static inline engine::Ref<GameManager> gameManager; // the game manager
    static inline LazyEntry mainCameraTransform;        // the packaging playfield
    static inline LazyEntry mainCamera;                 // the packaging playfield
    static inline LazyEntry mainHudCanvas;              // the main HUD
    static inline LazyEntry PlayField; // the packaging playfield; emptied by the level loader between levels
    static inline LazyEntry packagePlayer; // the player input component
    static inline LazyEntry mainHud;       // the main HUD
    static inline LazyEntry LineDrawer;    // the path drawer

    // The action-node registry's instance; defined next to that registry.
    static ::ActionManager* ActionManager();

    static void Reset();

private:
    static inline const bool resetRegistered_ = (engine::RegisterStaticReset(&Lazy::Reset), true);
};
