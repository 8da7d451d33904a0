#pragma once
// Named sorting layers of the world's renderers. Each layer has an order; renderers on a layer of
// higher order draw above those of lower order, whatever their sorting order within the layer.
// "Default" always exists with order 0; the game defines its own layers ("Game", ...) at start.
#include <string>
#include <vector>

#include "platform/engine/Result.h"

namespace Engine {

class SortingLayer {
public:
    static constexpr int kDefaultId = 0;

    // Adds a layer, or moves an existing one to a new order. "Default" cannot be moved.
    static Result<void> Define(const std::string& name, int order);
    static bool Exists(const std::string& name);
    // The layer's id (stable while the program runs), or -1 for an unknown name.
    static int IdOf(const std::string& name);
    static const std::string& NameOf(int id);
    // The order of a layer by id or name; 0 (the order of "Default") when unknown.
    static int ValueOf(int id);
    static int GetLayerValueFromName(const std::string& name);
    static int Count();
    // Every layer's name, in definition order.
    static std::vector<std::string> Names();
};

}  // namespace Engine
