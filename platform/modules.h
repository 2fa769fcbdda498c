#pragma once
// Sound and printing bring large libraries of their own (Qt Multimedia, Qt Print Support and what
// they need), whose loading and linking would hold up every start. They are built as modules that
// lie beside the program and are loaded when first used. A module reaches back into the program only
// for the functions named in modules.exports.

#include <QString>

namespace klunk {

// The folder the program's modules lie in: the program's own.
QString ProgramModuleFolder();

// Loads `<folder>/<file>` (once; it stays loaded) and returns its function `symbol`, or null with the
// reason in `error`.
void* ModuleFunction(const QString& folder, const QString& file, const char* symbol, QString* error);

class SoundService;
class PrintService;

// The modules' files and the factories they hold (extern "C", by these names).
inline constexpr const char* kSoundModule = "libklunk_sound.so";
inline constexpr const char* kSoundFactory = "klunk_make_sound_player";
inline constexpr const char* kPrintModule = "libklunk_print.so";
inline constexpr const char* kPrintFactory = "klunk_make_print_service";
// A new player; the caller owns it.
using MakeSoundPlayer = SoundService* (*)();
// A new Qt printer for the given QtPrintService::Destination; the caller owns it.
using MakePrintService = PrintService* (*)(int destination);

}  // namespace klunk
