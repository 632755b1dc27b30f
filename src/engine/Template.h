#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class GameObject;

/// A recipe that builds a fresh object tree under a given root object. Copies of one template share the
/// recipe, never objects. An empty template builds nothing.
class Template {
 public:
  using Recipe = std::function<void(GameObject& root)>;

  Template() = default;
  Template(std::string name, Recipe recipe)
      : name_(std::move(name)), recipe_(std::make_shared<Recipe>(std::move(recipe))) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return recipe_ != nullptr; }
  /// Runs the recipe on `root`; the root already carries the template's name.
  void Build(GameObject& root) const {
    if (recipe_) (*recipe_)(root);
  }

 private:
  std::string name_;
  std::shared_ptr<const Recipe> recipe_;
};

}  // namespace engine
