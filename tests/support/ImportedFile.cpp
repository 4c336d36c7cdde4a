/*
 * Reads a song's bytes through one PosixSystem that lasts until the test program ends.
 */
#include "support/ImportedFile.h"

#include "music/SongImport.h"
#include "platform/PosixSystem.h"

Library& machineLibrary()
{
    static PosixSystem machine;
    return machine.library;
}

Song importedSong(std::string_view name, std::string_view bytes)
{
    return SongImport::read(name, bytes, machineLibrary());
}
