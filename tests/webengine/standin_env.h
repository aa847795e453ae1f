#pragma once
// The stand-in of the maker's servers that every browser-engine test of this program reaches
// through the application proxy; it is started before the engine starts.
namespace standin {
class StandIn;
}

standin::StandIn &webEngineStandIn();
