-- A history as layout 1 wrote it: three games, the second ranked and
-- cleared, the third a practice game whose date was damaged by hand.
CREATE TABLE games ( id INTEGER PRIMARY KEY, level INTEGER NOT NULL, started_at TEXT NOT NULL, ended_at TEXT NOT NULL, seconds_played REAL NOT NULL, ending TEXT NOT NULL, score INTEGER NOT NULL, bursts INTEGER NOT NULL, pairs INTEGER NOT NULL, longest_chain INTEGER NOT NULL, rank_name TEXT, rank_place INTEGER, practice INTEGER NOT NULL DEFAULT 0, replay BLOB);
CREATE INDEX games_list ON games(level, started_at, ended_at, seconds_played, ending, score, bursts, pairs, longest_chain, rank_name, rank_place, practice);
INSERT INTO games VALUES (1, 3, '2026-12-17T11:35:12+09:00', '2026-12-17T11:37:02+09:00', 93.5, 'gameover', 120, 12, 40, 4, NULL, NULL, 0, X'5A52500100000001');
INSERT INTO games VALUES (2, 1, '2026-12-17T02:40:00Z', '2026-12-17T02:45:30Z', 300.25, 'cleared', 2500, 90, 150, 9, 'ずねこ', 3, 0, X'5A52500100000002');
INSERT INTO games VALUES (7, 3, 'yesterday', 'today', 12.0, 'gameover', 40, 2, 10, 2, NULL, NULL, 1, X'5A52500100000007');
PRAGMA user_version = 1;
