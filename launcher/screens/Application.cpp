#include "launcher/screens/Application.h"

#include "launcher/screens/ScreenLayouts.h"

Application::Application(const Platform& platform, const LauncherPaths& paths) noexcept
    : scanner(*platform.file_system, paths),
      favorites(*platform.file_system, paths),
      statistics(*platform.file_system, paths),
      selection_store(*platform.file_system, paths),
      run_batch(*platform.file_system, paths),
      file_lister(*platform.file_system, paths),
      view(games, settings, visible, favorites, selection_store, *platform.clock),
      actions(games, settings, paths, run_batch, statistics, file_lister, *platform.clock,
              *platform.bell),
      filter_values(games),
      canvas(platform.screen),
      frame(&canvas, platform.mouse),
      list_painter(frame, games, settings, visible, paths),
      page_painter(frame, paths),
      picker_painter(frame),
      help_painter(frame),
      status_box(&frame),
      input(platform.keyboard, platform.mouse, platform.idler, platform.clock),
      runner(&input),
      help(help_painter, input),
      game_page(games, settings, view, actions, page_painter, runner, help, *platform.bell),
      picker(filter_values, view, settings, visible, picker_painter, runner, *platform.bell),
      menu(GameListParts{games, settings, visible, view, actions, list_painter, runner,
                         game_page, picker, help, *platform.bell}) {
    visible.init();
    visible.cursor.set_page(GAME_LIST_ROWS);
}

Application::~Application() { visible.free(); }

bool Application::load_games(bool rescan) noexcept {
    if (rescan)
        scanner.rescan(games, status_box);
    else
        scanner.load(games, status_box);
    if (games.count() == 0) return false;
    favorites.load(games);
    statistics.load(games);
    view.restore();
    // A remembered position beyond a shorter list must not be read as a game, nor
    // leave the page half empty.
    visible.cursor.clamp();
    visible.cursor.fill_page();
    int16_t current = visible.current_game();
    if (!rescan && current >= 0 && scanner.refresh(games, current)) view.resort();
    return true;
}

int16_t Application::run_cycles(const Platform& platform, const LauncherPaths& paths,
                                const StartOptions& options) noexcept {
    platform.screen->init();
    platform.screen->hide_cursor();
    platform.mouse->init();
    bool rescan = false;
    MenuResult result = Quit;
    for (;;) {
        if (!load_games(rescan)) {
            close_screen(platform);
            platform.text_out->write("No game folders found in: ");
            platform.text_out->write(paths.games_root);
            platform.text_out->write("\n");
            return 2;
        }
        if (options.show_all_files) settings.show_all_files = 1;
        platform.mouse->show();
        result = menu.run();
        // The view that cannot be kept is lost, as the launcher ends or rescans: say so.
        if (!view.save_selection()) platform.bell->beep();
        if (result != Rescan) break;
        rescan = true;
    }
    close_screen(platform);
    return result == Launch ? 0 : 1;
}

void Application::close_screen(const Platform& platform) noexcept {
    platform.mouse->shutdown();
    platform.screen->shutdown();
}
