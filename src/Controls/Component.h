#pragma once
// Named components owned by other components, kept in creation order, as the
// windows of the wizard are built. The owner frees what it owns.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zarno {

class Control;
enum class ControlKind : uint8_t;

class Component {
 public:
  Component(std::string name, Component* owner);
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& Name() const { return name_; }
  Component* Owner() const { return owner_; }
  // Owned components in creation order.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // The owned component of that name (compared without regard to case), or null.
  Component* FindComponent(std::string_view name) const;

  // A new control owned by this component; parent is the control it sits on.
  Control& AddControl(ControlKind kind, std::string name, Control* parent = nullptr);
  // A new non-visual component owned by this component.
  Component& AddComponent(std::string name);

  virtual Control* AsControl() { return nullptr; }
  virtual const Control* AsControl() const { return nullptr; }

 private:
  std::string name_;
  Component* owner_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace zarno
