#pragma once
#include <string>
#include <unordered_map>

// Makes objects of registered classes by id and tells the name registered for an
// id. The first registration of an id wins; nothing is ever removed.
template <typename Base, typename Id>
class ObjectFactory {
 public:
  using Creator = Base* (*)();

  template <typename T>
  bool Register(Id id, const std::string& name) {
    if (m_creators.contains(id)) return false;
    m_creators.emplace(id, &CreateObject<T>);
    m_names.emplace(id, name);
    return true;
  }

  // A new object owned by the caller, or null for an unregistered id.
  Base* Create(Id id) const {
    const auto found = m_creators.find(id);
    if (found == m_creators.end()) return nullptr;
    return found->second();
  }

  const std::string& GetName(Id id) const {
    static const std::string kUnregistered = "No name or not registered";
    const auto found = m_names.find(id);
    if (found == m_names.end()) return kUnregistered;
    return found->second;
  }

 private:
  template <typename T>
  static Base* CreateObject() {
    return new T();
  }

  std::unordered_map<Id, Creator> m_creators;
  std::unordered_map<Id, std::string> m_names;
};
