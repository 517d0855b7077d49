#pragma once

// Registers the station components the grid-object templates name ("GridObjectTruckSupply",
// "GridObjectDelivery", "GridObjectPackaging"), each building its parts (workers, visual stages, crate
// stack, colliders, train, canvases) from its template file, and the actor template "ForkliftEmployee"
// with the current engine. RegisterGridObjectTemplates calls it, so a playfield scene needs no more.
void RegisterStationTemplates();
