# Ranking tables for the driver's file tests. Source this file from bash.

# A table as the game writes it: names n1..n10, scores 100..10, counts 1..10.
base_table() {
    local line="[s]." j
    for j in $(seq 10); do line+="n$j."; done
    printf '%s\r\n' "$line"
    for j in $(seq 10); do printf '%d.\r\n' $((110 - 10 * j)); done
    for j in $(seq 10); do printf '%d.\r\n' "$j"; done
}
