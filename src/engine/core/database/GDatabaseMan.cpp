#include "engine/core/database/GDatabaseMan.h"

void GDatabaseMan::Destroy()
{
    for (GDatabaseTable& table : tables)
        table.Destroy();
    tables.Destroy();
}

const GDatabaseTable* GDatabaseMan::GetTable(std::string_view name) const
{
    for (const GDatabaseTable& table : tables) {
        if (name == table.name)
            return &table;
    }
    return nullptr;
}
