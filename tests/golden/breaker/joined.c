    result = compute_something(first_argument_value, 
        second_argument_value, 
        third_argument_value, 
        fourth_argument_value);
    if (condition) {
	total = total_of_all_the_things + 
	    amount_of_another_thing + 
	    yet_another_long_amount_value;
    struct_initializer = { 
        1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 
        21, 22, 23, 24, 25, 26, 27, 28, 29, 30 };
