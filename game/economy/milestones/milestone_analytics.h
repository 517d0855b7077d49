#pragma once

// "MilestoneHit" (levelNo, index = tier, xp = the milestone's level) and "MilestoneHit_{levelNo}_{tier}".
void LogMilestoneHit(int levelNo, int tier, int milestoneLevel);
