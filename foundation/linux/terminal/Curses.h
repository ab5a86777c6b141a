// The one place the terminal library is included from: the wide-character ncurses
// API, which also declares the terminfo look-ups used here (tigetstr, tiparm, putp).
// Only files of this folder include it. term.h is left out on purpose: it defines a
// macro for every terminfo capability name (lines, buttons, bell, ...).
#pragma once
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
