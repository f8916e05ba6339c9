#pragma once

#include <string>
#include <vector>

namespace tabvane {

// The schedules the task wizard offers, as cron fields at a time of day.
enum class SchedulePreset { EveryDay, MondayToFriday, EverySunday, FirstOfTheMonth };

// The captions of the presets, in the order of SchedulePreset.
const std::vector<std::string>& SchedulePresetCaptions();
// Five cron fields: minute, hour, day of month, month, day of week
// ("30 2 * * 1-5").
std::string CronSchedule(SchedulePreset preset, int hour, int minute);

}  // namespace tabvane
