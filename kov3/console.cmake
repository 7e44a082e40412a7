# console layer (to come)
