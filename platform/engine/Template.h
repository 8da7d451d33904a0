#pragma once
// Templates: named builder functions that make an object tree. "A copy of a template" runs the
// builder under a parent; Awake and OnEnable of everything it made run when the build ends, so
// the builder can set the fields first.
#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Result.h"

namespace Engine {

using TemplateBuilder = std::function<Object*(Object* parent)>;

struct Template {
    std::string name;
    TemplateBuilder build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class Templates {
public:
    // Registering a name twice is an error (the first stays).
    static Result<void> Register(const std::string& name, TemplateBuilder builder);
    static void Replace(const std::string& name, TemplateBuilder builder);
    static Template Find(const std::string& name);  // empty when absent
    static bool Exists(const std::string& name);
    static void Clear();
};

// Makes a copy of the template under the parent. Returns null for an empty template.
Object* Instantiate(const Template& templ, Object* parent = nullptr);
Object* Instantiate(const std::string& templateName, Object* parent = nullptr);

// Defers Awake and OnEnable of everything made inside it until the outermost scope ends.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace Engine
