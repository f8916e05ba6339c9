/*
 * Turns a schedule preset and a time of day into five cron fields and supplies the presets'
 * captions in the order of SchedulePreset.
 */
#include "uilogic/TaskSchedules.h"

namespace tabvane {

const std::vector<std::string>& SchedulePresetCaptions() {
    static const std::vector<std::string> captions = {"Every day", "Monday to Friday", "Every Sunday",
                                                      "On the first day of each month"};
    return captions;
}

std::string CronSchedule(SchedulePreset preset, int hour, int minute) {
    // Minute comes first and neither value is padded: hour 2, minute 30 gives "30 2 ".
    const std::string time = std::to_string(minute) + " " + std::to_string(hour) + " ";
    switch (preset) {
        case SchedulePreset::EveryDay:
            return time + "* * *";
        case SchedulePreset::MondayToFriday:
            return time + "* * 1-5";
        case SchedulePreset::EverySunday:
            return time + "* * 0";
        case SchedulePreset::FirstOfTheMonth:
            return time + "1 * *";
    }
    // Reached only for a value outside the enum; it falls back to the every-day schedule.
    return time + "* * *";
}

}  // namespace tabvane
