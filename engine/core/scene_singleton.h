/*
 * Keeps one component of type T reachable through a static slot and guards its lifecycle with
 * static flags. The slot is filled by Awake when a component wakes first, or by Instance after its
 * search or creation. Awake, Start and OnDestroy do the bookkeeping and then call the Singleton
 * hooks, which are the place for a subclass's own work. The slot and flags are separate for each T
 * and return to their initial values when the static resets run.
 */
#pragma once
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/static_resets.h"
#include "engine/core/type_name.h"

// A component that exists once per application, reached through Instance(). It finds an instance placed in a
// loaded scene or makes one, keeps it alive across scene loads, rejects duplicates, and never comes back once
// the application has torn it down.
template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        EnsureResetRegistered();
        if (_instance) return _instance.get();
        // Once the instance has been torn down a late caller gets null instead of a fresh object,
        // so callers that can run during shutdown must test the result.
        if (IsDestroyed) return nullptr;
        T* found = engine::Engine::Current().FindObjectOfType<T>();
        if (!found) {
            auto* go = engine::GameObject::Create("__" + engine::TypeName<T>() + " (Singleton)");
            // Awake may run inside this call and fill the slot itself; the assignment below then
            // stores the same component again.
            found = go->template AddComponent<T>();
        }
        _instance = found;
        return found;
    }

    static inline bool IsAwakened = false;
    static inline bool IsStarted = false;
    static inline bool IsDestroyed = false;

    bool PrintTrace = false; // authored: log this singleton's own trace lines

    template <class... Args>
    void PrintLog(std::string_view format, Args&&... args) {
        Print(engine::LogLevel::Info, PrintTrace, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    void PrintWarn(std::string_view format, Args&&... args) {
        Print(engine::LogLevel::Warning, PrintTrace, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    void PrintError(std::string_view format, Args&&... args) {
        Print(engine::LogLevel::Error, PrintTrace, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    void Print(engine::LogLevel sink, bool doPrint, std::string_view format, Args&&... args) {
        if (!doPrint) return;
        auto& engine = engine::Engine::Current();
        std::string type = engine::TypeName<T>();
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        // The message is formatted first and passed on as an argument, so braces left in it are
        // not read as placeholders of the surrounding line.
        std::string text = engine::Log::Format(format, std::forward<Args>(args)...);
        engine.log().Write(
            sink, engine::Log::Format("<b>[{0}][{1}] {2} </b>", engine.time().frameCount, type, text));
    }

    // The first component to wake claims the slot and asks to survive scene loads. A later one
    // calls NotifyInstanceRepeated and returns, so it reaches neither the flag nor
    // SingletonAwakened.
    void Awake() override {
        EnsureResetRegistered();
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
            engine::Engine::Current().DontDestroyOnLoad(gameObject());
        } else if (_instance.get() != self) {
            PrintWarn("Duplicated instance of singleton {0} found on '{1}'", engine::TypeName<T>(),
                      gameObject()->name());
            NotifyInstanceRepeated();
            return;
        }
        // The flag belongs to T, not to one object, so the hook is not repeated until a static
        // reset clears it. It is set after the hook and still reads false while the hook runs.
        if (IsAwakened) return;
        PrintLog("Singleton {0} created on '{1}'", engine::TypeName<T>(), gameObject()->name());
        SingletonAwakened();
        IsAwakened = true;
    }

    void Start() override {
        if (IsStarted) return;
        PrintLog("Singleton {0} started on '{1}'", engine::TypeName<T>(), gameObject()->name());
        SingletonStarted();
        IsStarted = true;
    }

    void OnDestroy() override {
        // A duplicate being removed must not mark the singleton as destroyed, so only the slot's
        // holder goes on. The slot is not cleared here, because the Ref reads empty by itself once
        // the component is gone.
        if (_instance.get() != static_cast<T*>(this)) return;
        IsDestroyed = true;
        PrintLog("Singleton {0} destroyed on '{1}'", engine::TypeName<T>(), gameObject()->name());
        SingletonDestroyed();
    }

protected:
    virtual void SingletonAwakened() {}
    virtual void SingletonStarted() {}
    virtual void SingletonDestroyed() {}
    // A duplicate loses its own component, not its scene object.
    virtual void NotifyInstanceRepeated() { engine::Engine::Current().Destroy(this); }

private:
    static void EnsureResetRegistered() {
        // The initialiser of this local static runs once for each T, so the reset is registered a
        // single time however often Instance and Awake call in.
        static bool registered = [] {
            engine::RegisterStaticReset([] {
                _instance.reset();
                IsAwakened = IsStarted = IsDestroyed = false;
            });
            return true;
        }();
        (void)registered;
    }
    static inline engine::Ref<T> _instance;
};
