#pragma once
// The one object that speaks SQL: a repository per table over one connection.

#include "storage/block_repository.h"
#include "storage/day_plan_repository.h"
#include "storage/event_repository.h"
#include "storage/habit_log_repository.h"
#include "storage/habit_repository.h"
#include "storage/parking_repository.h"
#include "storage/project_repository.h"
#include "storage/repository_options.h"
#include "storage/settings_repository.h"
#include "storage/sql_connection.h"
#include "storage/task_repository.h"

#include <memory>

namespace qm {

struct Repositories {
    Repositories(const std::shared_ptr<SqlConnection>& conn, const RepositoryOptions& options = {});

    // The one connection every repository writes through; transactions go here.
    SqlConnection& connection() const { return *conn_; }

    ProjectRepository projects;
    TaskRepository tasks;
    HabitRepository habits;
    HabitLogRepository habitLogs;
    DayPlanRepository dayPlans;
    BlockRepository blocks;
    ParkingRepository parking;
    EventRepository events;
    SettingsRepository settings;

private:
    std::shared_ptr<SqlConnection> conn_;
};

std::shared_ptr<Repositories> makeRepositories(std::shared_ptr<SqlConnection> conn,
                                               RepositoryOptions options = {});

} // namespace qm
