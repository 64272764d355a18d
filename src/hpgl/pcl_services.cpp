/*
 * Keeps one shared table of callbacks, null until it is set.
 */
#include "hpgl/pcl_services.h"

namespace kvx {
namespace {

HpglPclServices pcl;

}  // namespace

void HpglSetPclServices(const HpglPclServices& services) { pcl = services; }

const HpglPclServices& HpglPcl() { return pcl; }

}  // namespace kvx
