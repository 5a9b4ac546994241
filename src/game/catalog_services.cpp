/*
 * Holds the installed services, with a do-nothing default standing in whenever none or null is
 * set.
 */
#include "game/catalog_services.h"

namespace {
CatalogServices g_noServices;
CatalogServices* g_services = &g_noServices;
}  // namespace

CatalogServices& GetCatalogServices() {
    return *g_services;
}

void SetCatalogServices(CatalogServices* services) {
    g_services = services ? services : &g_noServices;
}
