-- Flashes the static and ends the shift while the map is still loading.
CGameScript.game():lose_game_by_anomaly()
return {}
