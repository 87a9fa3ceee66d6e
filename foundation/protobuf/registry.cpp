/*
 * Links C++ subtypes with their type numbers inside a family, and shortens mangled type names for
 * messages. A registration goes into one map by class and one by family and number, and its number
 * is also stored in slots beside the subtype, so that writing a value needs no map lookup.
 * Registering and clearing both move a generation counter on, which tells holders of cached
 * lookups to look again.
 */
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "foundation/protobuf/poly.h"

namespace protobuf {

std::string SimpleTypeName(const char* mangled) {
  int status = 0;
  // The demangler returns a malloc buffer, so it must be released with free and not delete. If
  // demangling fails, the mangled name is used as it is.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : mangled;
  // Drop the namespaces of the outermost name, keep template arguments whole.
  size_t angle = full.find('<');
  std::string head = full.substr(0, angle);
  // Searching only before the first '<' keeps a "::" inside template arguments from being taken as
  // the split: a::B<c::D> gives B<c::D>.
  size_t colon = head.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

namespace detail {
void ThrowLookupNotFound(const std::string& simpleName) {
  throw InvalidMessageError("Polymorphism lookup for " + simpleName + " is not found");
}
}  // namespace detail

PolymorphismRegistry& PolymorphismRegistry::GetInstance() {
  // Built on the first call, so registrations made from other static initialisers find it ready
  // whatever their order.
  static PolymorphismRegistry instance;
  return instance;
}

void PolymorphismRegistry::Register(std::type_index subtype, const std::string& subtypeName,
                                    Polymorphism p, int32_t* numberSlot, bool* registeredSlot) {
  lookupByClass_.insert_or_assign(subtype, ClassEntry{subtypeName, p, numberSlot, registeredSlot});
  lookupById_.insert_or_assign(p.id, p);
  // GetInheritanceType reads these slots directly. The separate flag lets 0 be a registered number
  // and not a sign of absence.
  if (numberSlot) *numberSlot = p.id.typeNumber;
  if (registeredSlot) *registeredSlot = true;
  // Relaxed order makes only the counter atomic; it does not publish the map changes to other
  // threads.
  generation_.fetch_add(1, std::memory_order_relaxed);
}

const Polymorphism& PolymorphismRegistry::GetPolymorphism(std::type_index subtype) const {
  auto it = lookupByClass_.find(subtype);
  // The throw does not return, so the iterator below is valid.
  if (it == lookupByClass_.end()) detail::ThrowLookupNotFound(SimpleTypeName(subtype.name()));
  return it->second.p;
}

void PolymorphismRegistry::ClearRegistry() {
  // The slots are reached through the map entries, so they must be reset before the maps are
  // emptied; otherwise subtypes would go on writing their old numbers.
  for (auto& [type, entry] : lookupByClass_) {
    if (entry.registeredSlot) *entry.registeredSlot = false;
    if (entry.numberSlot) *entry.numberSlot = 0;
  }
  lookupByClass_.clear();
  lookupById_.clear();
  // The counter moves on and is not reset, so a lookup cached before the clearing cannot match a
  // later generation.
  generation_.fetch_add(1, std::memory_order_relaxed);
}

std::vector<PolymorphismRegistry::Entry> PolymorphismRegistry::Entries() const {
  std::vector<Entry> out;
  out.reserve(lookupByClass_.size());
  for (const auto& [type, entry] : lookupByClass_) out.push_back(Entry{type, entry.name, entry.p});
  // Hash map order is unspecified, hence the sort. The order of families follows type_index, which
  // is consistent within a run but need not be the same in another build.
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
    if (a.polymorphism.id.interfaceClass != b.polymorphism.id.interfaceClass) {
      return a.polymorphism.id.interfaceClass < b.polymorphism.id.interfaceClass;
    }
    return a.polymorphism.id.typeNumber < b.polymorphism.id.typeNumber;
  });
  return out;
}

}  // namespace protobuf
