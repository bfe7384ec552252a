// The game library's anchor: the game's components register themselves with the engine from
// their own source files; this one keeps the library non-empty while it grows.
namespace Generic {
int gameModuleVersion() { return 1; }
}  // namespace Generic
