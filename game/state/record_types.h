#pragma once

// Registers the level model's polymorphic records ("GODataTruckSupply", "PackagingLevelData") for
// "$type". Idempotent; the level and game readers and writers call it, so a program that only links
// the library still finds the types.
void RegisterStateRecordTypes();
